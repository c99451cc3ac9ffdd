# SPDX-License-Identifier: ISC
# Cross-builds for i386: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/i386.cmake
# An x86-64 host runs i386 programs itself, started by the runtime's loader.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
set(cputemp_triple i686-linux-gnu)
set(cputemp_loader ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
