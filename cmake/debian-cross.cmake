# SPDX-License-Identifier: ISC
# Shared by the toolchain files beside it, which name the target: Debian's
# cross compiler for it, its libraries from Debian's multiarch packages, and
# qemu-user to run its programs, the tests among them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${cputemp_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${cputemp_triple})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${cputemp_qemu}-static)
