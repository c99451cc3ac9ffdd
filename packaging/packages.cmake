# SPDX-License-Identifier: ISC
# What cpack makes of a tree: a default tree's Debian package, with its
# dependencies read from the binary by dpkg-shlibdeps; a static tree's
# tarball for any Linux on its machine, cputemp-VERSION-TRIPLE.tar.gz, never
# a .deb.  Both are named by the row of cmake/architectures.txt that holds
# the compiler's target, the .deb by its Debian architecture, the tarball by
# its musl triple, in a native tree and a cross one alike.  A compiler for
# any other target builds cputemp, but no package.  How each is laid out,
# and packed again after cpack: layout.cmake.  Left to the packager:
# SOURCE_DATE_EPOCH, which dates every file (cpack.cmake).
if(NOT cputemp_arch_debian)
  message(STATUS "No packages: the compiler's target, ${cputemp_target}, is "
    "in no row of cmake/architectures.txt")
  return()
endif()
block()
# The section, priority and description are packaging/fields': a field
# each, "Name: value", the description's further lines indented by one
# blank, as in a Debian control file, which cpack writes them into.
set(fields ${CMAKE_CURRENT_LIST_DIR}/fields)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fields})
file(STRINGS ${fields} lines REGEX "^[^#]")
set(field "")
set(long "")
foreach(line IN LISTS lines)
  if(line MATCHES "^(Section|Priority|Description): (.+)$")
    set(field ${CMAKE_MATCH_1})
    set(field_${field} "${CMAKE_MATCH_2}")
  elseif(field STREQUAL "Description" AND line MATCHES "^ (.+)$")
    string(APPEND long "${CMAKE_MATCH_1}\n")
  else()
    message(FATAL_ERROR "${fields}: \"${line}\" is none of its fields")
  endif()
endforeach()
if(NOT field_Section OR NOT field_Priority OR NOT field_Description OR
   NOT long)
  message(FATAL_ERROR "${fields} lacks a Section, a Priority or a "
    "Description with more than its summary")
endif()
string(STRIP "${long}" long)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${field_Description}")
set(CPACK_PACKAGE_DESCRIPTION "${long}")
set(CPACK_PACKAGE_CONTACT "${cputemp_maintainer}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${cputemp_arch_debian})
set(CPACK_DEBIAN_PACKAGE_SECTION "${field_Section}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "${field_Priority}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
if(CPUTEMP_STATIC)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME
      ${PROJECT_NAME}-${PROJECT_VERSION}-${cputemp_arch_musl})
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_CPUTEMP_STATIC ${CPUTEMP_STATIC})
set(CPACK_CPUTEMP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)
include(CPack)
endblock()
