# SPDX-License-Identifier: ISC
# Shared by the toolchain files beside it, which name the target: Debian's
# cross compiler for it, and qemu-user to run its programs, the tests among
# them.  The tests run against the cross compiler's own runtime in
# /usr/TRIPLE, with GoogleTest built for the target from Debian's source, so
# that they need nothing of the target's installed: a foreign libc6 must
# match the host's version exactly, and the archive does not always have it.
set(CMAKE_SYSTEM_NAME Linux)
# GoogleTest's own project enables C as well as C++.
set(CMAKE_C_COMPILER ${cputemp_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cputemp_triple}-g++)
set(cputemp_runtime /usr/${cputemp_triple})
if(DEFINED cputemp_qemu)
  # The programs that a test starts inherit both variables, where qemu's -L
  # would not reach them.  The library path keeps the loader from the
  # runtime from meeting the target's multiarch libraries, where installed.
  set(CMAKE_CROSSCOMPILING_EMULATOR env QEMU_LD_PREFIX=${cputemp_runtime}
      LD_LIBRARY_PATH=${cputemp_runtime}/lib qemu-${cputemp_qemu}-static)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${cputemp_runtime}/lib/${cputemp_loader}
      --library-path ${cputemp_runtime}/lib)
endif()
set(CPUTEMP_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's source, built for the target in the tree")
