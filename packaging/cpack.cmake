# SPDX-License-Identifier: ISC
# Read by cpack, once for each kind of package it makes.
#
# A static binary in a Debian package is what Debian forbids, and it would
# bear the same name and version as the default build's: a static tree makes
# only its tarball.
if(CPACK_CPUTEMP_STATIC AND CPACK_GENERATOR STREQUAL "DEB")
  message(FATAL_ERROR "This is a static tree, which makes no Debian package: "
    "cpack here makes the static tarball; a tree configured without "
    "-DCPUTEMP_STATIC=ON makes the .deb.")
endif()

# Every file in the package is dated from the source, not from the clock, so
# that two builds of one commit are the same byte for byte: the last commit's
# time where the source is a git checkout of its own, the changelog's newest
# entry where it is not (a source tarball, even one unpacked inside some
# other checkout).  A SOURCE_DATE_EPOCH set by the packager wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_CPUTEMP_SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(epoch "")
  if(toplevel)
    file(REAL_PATH ${toplevel} toplevel)
    file(REAL_PATH ${CPACK_CPUTEMP_SOURCE_DIR} source)
    if(toplevel STREQUAL source)
      execute_process(
        COMMAND git -C ${CPACK_CPUTEMP_SOURCE_DIR} log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  if(epoch STREQUAL "")
    execute_process(
      COMMAND dpkg-parsechangelog -S Timestamp
              -l ${CPACK_CPUTEMP_SOURCE_DIR}/packaging/changelog
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
