# SPDX-License-Identifier: ISC
# The project's compiler and linker flags, which are defaults: a packager's
# flags win.  It decides the warnings and, under CPUTEMP_HARDENING, the
# hardening, each flag tried first on the compiler (or linker) in use and
# left out where that refuses it.  It leaves to the packager the
# optimisation level (the build type's, or CXXFLAGS' under None), and every
# choice their CXXFLAGS and LDFLAGS make.
#
# The compiler's own rule does most of that: the last of two flags that
# disagree wins.  So the hardening goes before the packager's flags, where
# -fno-stack-protector or -Wl,-z,lazy there undoes it, and the warnings
# after them, where -Wformat there cannot lower -Wformat=2.  Order cannot
# help fortification, which the packager's CXXFLAGS would define a second
# time: it is left out wherever they name _FORTIFY_SOURCE.
#
# Gives the target cputemp_flags, to link every program of the tree with.
block(PROPAGATE CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
               CMAKE_POSITION_INDEPENDENT_CODE)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Clang only warns of a flag that is not for its target.
if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
  set(CMAKE_REQUIRED_FLAGS -Werror=unused-command-line-argument)
endif()

# Appends to the list named $list those of the flags after it that the
# compiler, or for a list named link the linker, takes.  Each check is a
# build of its own, and CI configures many trees: the flags are tried
# together first, and one by one only where the compiler refuses them so.
function(cputemp_taken list)
  set(taken ${${list}})
  set(tries "${ARGN}")
  if(ARGC GREATER 2)
    list(PREPEND tries ALL)
  endif()
  foreach(try IN LISTS tries)
    set(flags ${try})
    if(try STREQUAL ALL)
      set(flags ${ARGN})
    endif()
    string(MAKE_C_IDENTIFIER "cputemp_has${flags}" has)
    if(list STREQUAL "link")
      check_linker_flag(CXX "${flags}" ${has})
    else()
      check_cxx_compiler_flag("${flags}" ${has})
    endif()
    if(${has})
      list(APPEND taken ${flags})
      if(try STREQUAL ALL)
        break()
      endif()
    endif()
  endforeach()
  set(${list} ${taken} PARENT_SCOPE)
endfunction()

add_library(cputemp_flags INTERFACE)
cputemp_taken(warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
              -Wshadow -Wformat=2)
target_compile_options(cputemp_flags INTERFACE ${warnings})

# Large files on every target: on a 32-bit one glibc's off_t is 32 bits
# unless this says otherwise, and fopen there opens no file of 2 GiB or
# more, nor one whose inode number needs more bits (lintian's
# binary-file-built-without-LFS-support); elsewhere, and with musl, it is
# 64 bits already and this changes nothing.  No flag to try: the compiler
# only defines it.  _TIME_BITS=64, which Debian 13's dpkg-buildflags add on
# armhf beside it, is left to them: the program handles no time, so it
# would change none of its code.  Packagers' CXXFLAGS that name either
# decide.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FILE_OFFSET_BITS|_TIME_BITS")
  target_compile_definitions(cputemp_flags INTERFACE _FILE_OFFSET_BITS=64)
endif()

# Nothing from the C++ runtime is used, so only the C library is loaded.
# On 32-bit targets the 64-bit division calls into libgcc (__divdi3 on i386
# and mipsel, __aeabi_ldivmod on ARM), taken from its archive for the same
# reason.
cputemp_taken(link -Wl,--as-needed -static-libgcc)

if(CPUTEMP_HARDENING)
  # Control-flow protection is CET on x86, branch protection on arm64.
  cputemp_taken(compile -fstack-protector-strong -fstack-clash-protection
                -ftrivial-auto-var-init=zero -fno-strict-overflow
                -fno-delete-null-pointer-checks)
  cputemp_taken(compile -fcf-protection=full)
  cputemp_taken(compile -mbranch-protection=standard)
  cputemp_taken(link -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  # GCC ignores this one, and says so, unless -Wformat is on too: both go
  # before the packager's flags, as dpkg-buildflags gives them.
  string(APPEND CMAKE_REQUIRED_FLAGS " -Wformat")
  cputemp_taken(format -Werror=format-security)
  if(format)
    list(APPEND compile -Wformat ${format})
  endif()

  # Fortification needs the optimizer, and warns without it, so it is for
  # each configuration whose last -O, after CXXFLAGS, is not -O0: decided
  # when the build is, for the generators that build several.  The -U keeps
  # a compiler that defines it already from warning of a second definition.
  get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  set(configs ${CMAKE_BUILD_TYPE})
  if(multi)
    set(configs ${CMAKE_CONFIGURATION_TYPES})
  endif()
  set(optimized "")
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" upper)
    string(REGEX MATCHALL "(^| )-O[^ ]*" levels
           "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    list(POP_BACK levels level)
    if(level AND NOT level MATCHES "-O0$")
      list(APPEND optimized ${config})
    endif()
  endforeach()
  if(optimized AND NOT CMAKE_CXX_FLAGS MATCHES _FORTIFY_SOURCE)
    list(JOIN optimized , optimized)
    set(fortify "$<CONFIG:${optimized}>")
    target_compile_options(cputemp_flags INTERFACE
      "$<${fortify}:-U_FORTIFY_SOURCE>" "$<${fortify}:-D_FORTIFY_SOURCE=3>")
  endif()

  # Every program the tree builds, the test runner too, is a PIE; only the
  # static build, whose start files cannot relocate themselves, is not.
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

list(JOIN compile " " compile)
list(JOIN link " " link)
string(PREPEND CMAKE_CXX_FLAGS "${compile} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${link} ")
endblock()
