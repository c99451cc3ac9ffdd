# SPDX-License-Identifier: ISC
# The C library of the static build, CPUTEMP_STATIC.  It decides that the
# utility is compiled and linked against musl, for whichever architecture
# the compiler is for, and finds musl's copyright notice, which must go with
# every copy of a binary that holds musl's code.  Nothing is left to the
# packager: where musl is missing, configuring fails at once, naming the
# package to install.
#
# musl-gcc is GCC given musl's specs file, which swaps glibc's headers, start
# files and libraries for musl's.  Giving that file to the compiler at hand
# does the same for a cross compiler, and leaves the test runner, which
# needs glibc's C++ runtime, in the same build.  These specs always start
# from Scrt1.o, not the self-relocating rcrt1.o, and always name a dynamic
# linker, so the static binary cannot be a static PIE.
#
# Gives the target cputemp_musl and the variable cputemp_musl_copyright.
block(PROPAGATE cputemp_musl_copyright)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  message(FATAL_ERROR "CPUTEMP_STATIC needs GCC, which alone reads musl's "
    "specs file; the compiler is ${CMAKE_CXX_COMPILER_ID}: configure with "
    "-DCMAKE_CXX_COMPILER=g++ (or a cross g++)")
endif()

# Debian installs musl for each architecture under glibc's multiarch name
# with gnu made musl and mips64el's ABI suffix dropped: arm-linux-gnueabihf
# becomes arm-linux-musleabihf, mips64el-linux-gnuabi64 mips64el-linux-musl,
# and i386-linux-gnu i386-linux-musl, where the musl triple that names the
# static build is i686-linux-musl.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-multiarch
                OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "-gnu(abi64)?" "-musl" musl_multiarch "${multiarch}")
set(specs /usr/lib/${musl_multiarch}/musl-gcc.specs)
# Every architecture's musl-dev has the same notice, in one place.
set(cputemp_musl_copyright /usr/share/doc/musl-dev/copyright)
if(NOT EXISTS ${specs} OR NOT EXISTS ${cputemp_musl_copyright})
  # The package is named by the tree's row of cmake/architectures.txt.
  execute_process(COMMAND dpkg --print-architecture
                  OUTPUT_VARIABLE host_deb_arch ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT cputemp_arch_debian)
    set(package "musl-dev for ${multiarch}")
  elseif(cputemp_arch_debian STREQUAL host_deb_arch)
    set(package musl-tools)
  else()
    set(package musl-dev:${cputemp_arch_debian})
  endif()
  message(FATAL_ERROR "CPUTEMP_STATIC links against musl, but ${specs} or "
    "${cputemp_musl_copyright} is missing: apt-get install ${package}")
endif()

add_library(cputemp_musl INTERFACE)
target_compile_options(cputemp_musl INTERFACE -specs=${specs})
target_link_options(cputemp_musl INTERFACE -specs=${specs} -static)
endblock()
