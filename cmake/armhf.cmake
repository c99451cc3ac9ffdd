# SPDX-License-Identifier: ISC
# Cross-builds for armhf: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
set(cputemp_triple arm-linux-gnueabihf)
set(cputemp_qemu arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
