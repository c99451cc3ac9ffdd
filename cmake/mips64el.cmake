# SPDX-License-Identifier: ISC
# Cross-builds for mips64el: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mips64el.cmake
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE mips64el)
set(cputemp_triple mips64el-linux-gnuabi64)
set(cputemp_qemu mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
