# SPDX-License-Identifier: ISC
# Included by the toolchain files beside it, each of which names a Debian
# architecture of cmake/architectures.txt: Debian's cross compiler for it,
# and a way to run its programs, the tests among them.  Those run against
# the cross compiler's own runtime in /usr/TRIPLE, with GoogleTest built for
# the target from Debian's source, so that they need nothing of the target's
# installed: a foreign libc6 must match the host's version exactly, and the
# archive does not always have it.
include(${CMAKE_CURRENT_LIST_DIR}/../architectures.cmake)
cputemp_architecture(debian ${cputemp_debian_arch})
set(CMAKE_SYSTEM_NAME Linux)
list(GET cputemp_arch_uname 0 CMAKE_SYSTEM_PROCESSOR)
# GoogleTest's own project enables C as well as C++.
set(CMAKE_C_COMPILER ${cputemp_arch_gnu}-gcc)
set(CMAKE_CXX_COMPILER ${cputemp_arch_gnu}-g++)
set(cputemp_runtime /usr/${cputemp_arch_gnu})
if(cputemp_arch_run STREQUAL host)
  # An x86-64 machine runs i386 programs itself, started by the loader.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${cputemp_runtime}/lib/ld-linux.so.2
      --library-path ${cputemp_runtime}/lib)
else()
  # The programs that a test starts inherit both variables, where qemu's -L
  # would not reach them.  The library path keeps the loader from the
  # runtime from meeting the target's multiarch libraries, where installed.
  set(CMAKE_CROSSCOMPILING_EMULATOR env QEMU_LD_PREFIX=${cputemp_runtime}
      LD_LIBRARY_PATH=${cputemp_runtime}/lib qemu-${cputemp_arch_run}-static)
endif()
set(CPUTEMP_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's source, built for the target in the tree")
