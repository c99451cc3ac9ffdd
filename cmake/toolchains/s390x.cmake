# SPDX-License-Identifier: ISC
# Cross-builds for s390x: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x.cmake
set(cputemp_debian_arch s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
