# SPDX-License-Identifier: ISC
# Cross-builds for i386: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i386.cmake
set(cputemp_debian_arch i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
