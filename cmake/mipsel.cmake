# SPDX-License-Identifier: ISC
# Cross-builds for mipsel: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mipsel.cmake
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE mipsel)
set(cputemp_triple mipsel-linux-gnu)
set(cputemp_qemu mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
