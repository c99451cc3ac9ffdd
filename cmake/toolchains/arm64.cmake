# SPDX-License-Identifier: ISC
# Cross-builds for arm64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake
set(cputemp_debian_arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
