# SPDX-License-Identifier: ISC
# Cross-builds for s390x: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/s390x.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE s390x)
set(cputemp_triple s390x-linux-gnu)
set(cputemp_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
