# SPDX-License-Identifier: ISC
# The changelog's newest entry names the release: its version, its date and
# its maintainer, which are written nowhere else.  This reads them, before
# project(), into cputemp_version; cputemp_date, as a manual page dates
# itself ("December 22, 2026"); and cputemp_maintainer, "NAME <ADDRESS>".
# A new entry takes effect at the next build.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/changelog)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog cputemp_release
     LIMIT_COUNT 1)
if(NOT cputemp_release MATCHES "^cputemp \\(([^)]*)\\)")
  message(FATAL_ERROR "packaging/changelog begins with \"${cputemp_release}\""
    ", not \"cputemp (X.Y.Z) ...\"")
endif()
set(cputemp_version ${CMAKE_MATCH_1})
if(NOT cputemp_version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "packaging/changelog names the version "
    "\"${cputemp_version}\": it must be X.Y.Z, three numbers, as in 1.0.1.  "
    "It is the upstream version; a Debian revision (1.0.1-1) belongs in a "
    "distribution's own changelog.")
endif()

# The entry's trailer: " -- NAME <ADDRESS>  Tue, 22 Dec 2026 06:00:00 +0000".
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog cputemp_trailer
     REGEX "^ -- " LIMIT_COUNT 1)
if(NOT cputemp_trailer MATCHES
   "^ -- (.+ <.+>)  [A-Z][a-z][a-z], 0?([1-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog's newest entry ends with "
    "\"${cputemp_trailer}\", not \" -- NAME <ADDRESS>  \" and a date as "
    "date -R prints it")
endif()
set(cputemp_maintainer ${CMAKE_MATCH_1})
set(months Jan January Feb February Mar March Apr April May May Jun June
    Jul July Aug August Sep September Oct October Nov November Dec December)
list(FIND months ${CMAKE_MATCH_3} month)
if(month EQUAL -1)
  message(FATAL_ERROR "packaging/changelog: no month ${CMAKE_MATCH_3}")
endif()
math(EXPR month "${month} + 1")
list(GET months ${month} month)
set(cputemp_date "${month} ${CMAKE_MATCH_2}, ${CMAKE_MATCH_4}")
unset(months)
unset(month)
