# SPDX-License-Identifier: ISC
# Cross-builds for armhf: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake
set(cputemp_debian_arch armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
