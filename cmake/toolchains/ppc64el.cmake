# SPDX-License-Identifier: ISC
# Cross-builds for ppc64el: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ppc64el.cmake
set(cputemp_debian_arch ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
