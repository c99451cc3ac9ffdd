# SPDX-License-Identifier: ISC
# Cross-builds for riscv64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64.cmake
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE riscv64)
set(cputemp_triple riscv64-linux-gnu)
set(cputemp_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
