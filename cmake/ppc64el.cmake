# SPDX-License-Identifier: ISC
# Cross-builds for ppc64el: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/ppc64el.cmake
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ppc64el)
set(cputemp_triple powerpc64le-linux-gnu)
set(cputemp_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
