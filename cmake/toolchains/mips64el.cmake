# SPDX-License-Identifier: ISC
# Cross-builds for mips64el: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mips64el.cmake
set(cputemp_debian_arch mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
