# SPDX-License-Identifier: ISC
# Cross-builds for armel: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armel.cmake
set(cputemp_debian_arch armel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
