# SPDX-License-Identifier: ISC
# Cross-builds for mipsel: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mipsel.cmake
set(cputemp_debian_arch mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
