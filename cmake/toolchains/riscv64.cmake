# SPDX-License-Identifier: ISC
# Cross-builds for riscv64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/riscv64.cmake
set(cputemp_debian_arch riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
