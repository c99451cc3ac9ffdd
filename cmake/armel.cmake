# SPDX-License-Identifier: ISC
# Cross-builds for armel: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/armel.cmake
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armel)
set(cputemp_triple arm-linux-gnueabi)
set(cputemp_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
