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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "print the CPU temperature once")
set(CPACK_PACKAGE_DESCRIPTION
    "cputemp reads the temperature of the kernel's thermal zone 0 and prints
it once, in whole degrees Celsius, as one line on standard output, for
shells, scripts and status bars.  The fraction of a degree is dropped.
.
It reads nothing else and takes no options.  A sensor it cannot read is
told by one of two fixed lines instead of the report, and it exits 0; a
line it cannot write is told on standard error, and it exits 1.")
set(CPACK_PACKAGE_CONTACT "${cputemp_maintainer}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${cputemp_arch_debian})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
