# SPDX-License-Identifier: ISC
# The project's compiler and linker flags, which are defaults: a packager's
# flags win.  It decides the warnings and, under CPUTEMP_HARDENING, the
# hardening, each flag tried first on the compiler (or linker) in use and
# left out where that refuses it.  It leaves to the packager the
# optimisation level (the build type's, or CXXFLAGS' under None), and every
# choice their CXXFLAGS and LDFLAGS make; it sets only the test runner's,
# and only where it chose the build type itself.
#
# The compiler's own rule does most of that: the last of two flags that
# disagree wins.  So the hardening goes before the packager's flags, where
# -fno-stack-protector or -Wl,-z,lazy there undoes it, and the warnings
# after them, where -Wformat there cannot lower -Wformat=2.  Order cannot
# help fortification, which the packager's CXXFLAGS would define a second
# time: it is left out wherever they name _FORTIFY_SOURCE.
#
# Gives the target cputemp_flags, to link every program of the tree with,
# cputemp_runner_flags, the test runner's own, and cputemp_quick, the
# quick build's level, where the compiler takes it.
block(PROPAGATE CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS
               CMAKE_POSITION_INDEPENDENT_CODE cputemp_quick)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Clang only warns of a flag that is not for its target.  GCC ignores
# -Werror=format-security, and says so, unless -Wformat is on too.
set(CMAKE_REQUIRED_FLAGS -Wformat)
if(CMAKE_CXX_COMPILER_ID MATCHES Clang)
  string(APPEND CMAKE_REQUIRED_FLAGS " -Werror=unused-command-line-argument")
endif()

# Sets $out to whether the compiler takes at once the flags of the lists
# named, and the linker those of each list whose name starts with link; no
# flag at all needs no check.
function(cputemp_takes out)
  set(flags "")
  set(links "")
  foreach(list IN LISTS ARGN)
    if(list MATCHES "^link")
      list(APPEND links ${${list}})
    else()
      list(APPEND flags ${${list}})
    endif()
  endforeach()
  if(NOT flags AND NOT links)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "cputemp_has${flags}${links}" has)
  set(CMAKE_REQUIRED_DEFINITIONS ${flags})
  check_linker_flag(CXX "${links}" ${has})
  set(${out} ${${has}} PARENT_SCOPE)
endfunction()

# Leaves in each list named those of its flags that the compiler, or the
# linker, takes.  Each check is a build of its own, and CI configures many
# trees: every flag is tried at once first, then each list's together, and
# one by one only in a list that the compiler refuses so.
function(cputemp_taken)
  cputemp_takes(all ${ARGN})
  if(all)
    return()
  endif()
  foreach(list IN LISTS ARGN)
    cputemp_takes(together ${list})
    if(together)
      continue()
    endif()
    # Each flag alone, under the name of its list, which says whose it is.
    set(flags ${${list}})
    set(taken "")
    foreach(${list} IN LISTS flags)
      cputemp_takes(alone ${list})
      if(alone)
        list(APPEND taken ${${list}})
      endif()
    endforeach()
    set(${list} ${taken} PARENT_SCOPE)
  endforeach()
endfunction()

add_library(cputemp_flags INTERFACE)
set(warnings -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
    -Wformat=2)

# Nothing from the C++ runtime is used, so only the C library is loaded.
# On 32-bit targets the 64-bit division calls into libgcc (__divdi3 on i386
# and mipsel, __aeabi_ldivmod on ARM), taken from its archive for the same
# reason.
set(link -Wl,--as-needed -static-libgcc)

set(compile "")
set(control_flow "")
set(format "")
set(link_hardening "")
if(CPUTEMP_HARDENING)
  set(compile -fstack-protector-strong -fstack-clash-protection
      -ftrivial-auto-var-init=zero -fno-strict-overflow
      -fno-delete-null-pointer-checks)
  # Control-flow protection is CET on x86, branch protection on arm64; the
  # compiler refuses each elsewhere.
  if(cputemp_target MATCHES "^(x86_64|i[3-6]86)-")
    set(control_flow -fcf-protection=full)
  elseif(cputemp_target MATCHES "^aarch64-")
    set(control_flow -mbranch-protection=standard)
  endif()
  set(format -Werror=format-security)
  set(link_hardening -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  # How CMake links a PIE, and a program that is none, which
  # check_pie_supported() below would try in two builds of its own.
  set(link_pie ${CMAKE_CXX_LINK_OPTIONS_PIE})
  set(link_no_pie ${CMAKE_CXX_LINK_OPTIONS_NO_PIE})
endif()
# The level of a quick build, for what the tests build and nothing ships
# (cputemp_quick): the test runner, and GoogleTest built from source
# (tests/googletest.cmake).  At -O3 they take twice as long to compile as
# at -Og, for no case's sake.
set(quick -Og)
cputemp_taken(warnings link compile control_flow format link_hardening quick
              link_pie link_no_pie)
set(cputemp_quick ${quick})
target_compile_options(cputemp_flags INTERFACE ${warnings})
# Where the project chose the build type, it chooses the runner's level too.
add_library(cputemp_runner_flags INTERFACE)
if(CPUTEMP_CHOSEN_BUILD_TYPE AND CMAKE_BUILD_TYPE STREQUAL CPUTEMP_CHOSEN_BUILD_TYPE)
  target_compile_options(cputemp_runner_flags INTERFACE ${quick})
endif()
list(APPEND compile ${control_flow})
# Both before the packager's flags, as dpkg-buildflags gives them.
if(format)
  list(APPEND compile -Wformat ${format})
endif()
list(APPEND link ${link_hardening})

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

if(CPUTEMP_HARDENING)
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
  # check_pie_supported() tries only the links that the check above has not
  # taken whole: its two builds were a third of a configure.
  foreach(kind IN ITEMS PIE NO_PIE)
    string(TOLOWER link_${kind} list)
    if(${list} AND "${${list}}" STREQUAL "${CMAKE_CXX_LINK_OPTIONS_${kind}}")
      set(CMAKE_CXX_LINK_${kind}_SUPPORTED TRUE CACHE INTERNAL "${kind} (CXX)")
    endif()
  endforeach()
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

list(JOIN compile " " compile)
list(JOIN link " " link)
string(PREPEND CMAKE_CXX_FLAGS "${compile} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${link} ")
endblock()
