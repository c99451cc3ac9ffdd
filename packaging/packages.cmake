# SPDX-License-Identifier: ISC
# What cpack makes of a static tree: its tarball for any Linux on its
# machine, cputemp-VERSION-TRIPLE.tar.gz, named by the musl triple of the
# row of cmake/architectures.txt that holds the compiler's target, in a
# native tree and a cross one alike.  A compiler for any other target builds
# cputemp, but no tarball.  The Debian packages are debian/'s, which
# dpkg-buildpackage builds; a default tree gives cpack nothing to make.  How
# the tarball is laid out, and packed again after cpack: layout.cmake.  Left
# to the packager: SOURCE_DATE_EPOCH, which dates every file (cpack.cmake).
if(NOT CPUTEMP_STATIC)
  return()
endif()
if(NOT cputemp_arch_musl)
  message(STATUS "No tarball: the compiler's target, ${cputemp_target}, is "
    "in no row of cmake/architectures.txt")
  return()
endif()
block()
set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_FILE_NAME
    ${PROJECT_NAME}-${PROJECT_VERSION}-${cputemp_arch_musl})
set(CPACK_STRIP_FILES ON)
set(CPACK_CPUTEMP_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)
include(CPack)
endblock()
