# SPDX-License-Identifier: ISC
# Read by cpack.  Every file in the package is dated from the source, not
# from the clock, so that two builds of one commit are the same byte for
# byte: the last commit's time in a git checkout, the changelog's newest
# entry in a tarball.  A SOURCE_DATE_EPOCH set by the packager wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(
    COMMAND git -C ${CPACK_CPUTEMP_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
    RESULT_VARIABLE failed)
  if(failed OR epoch STREQUAL "")
    execute_process(
      COMMAND dpkg-parsechangelog -S Timestamp
              -l ${CPACK_CPUTEMP_SOURCE_DIR}/packaging/changelog
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
