# SPDX-License-Identifier: ISC
# Read by cpack, as it makes a static tree's tarball.
#
# Every file in the tarball is dated from the source, not from the clock, so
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
