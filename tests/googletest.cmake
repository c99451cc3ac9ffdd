# SPDX-License-Identifier: ISC
# GoogleTest, which the tests need, and whether they are built at all
# (BUILD_TESTING).  Unless asked for or refused, they are built where
# GoogleTest is found, so that a user who only wants the tool needs nothing
# more.  The toolchain files name its source instead, to build it for the
# target in the tree.
if(CPUTEMP_GTEST_SOURCE_DIR)
  set(cputemp_gtest_package googletest)
  if(EXISTS ${CPUTEMP_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(GTest_FOUND TRUE)
  endif()
else()
  set(cputemp_gtest_package libgtest-dev)
  # Where the tests are off already it is not looked for: it costs a build.
  if(NOT DEFINED BUILD_TESTING OR BUILD_TESTING)
    find_package(GTest QUIET)
  endif()
endif()
if(NOT DEFINED BUILD_TESTING AND NOT GTest_FOUND)
  message(STATUS "Tests off: they need GoogleTest (apt-get install "
    "${cputemp_gtest_package})")
  set(BUILD_TESTING OFF)
endif()
option(BUILD_TESTING "Build the tests, which need GoogleTest" ON)
if(NOT BUILD_TESTING)
  return()
endif()
if(NOT GTest_FOUND)
  message(FATAL_ERROR "The tests need GoogleTest: apt-get install "
    "${cputemp_gtest_package}, or configure with -DBUILD_TESTING=OFF")
endif()

if(CPUTEMP_GTEST_SOURCE_DIR)
  # GoogleTest alone, which names its own GTest::gtest_main, kept out of
  # the install; its warnings are its own, not errors of this project's.
  block()
    set(BUILD_GMOCK OFF)
    set(INSTALL_GTEST OFF)
    add_subdirectory(${CPUTEMP_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL)
    set_target_properties(gtest gtest_main PROPERTIES
                          COMPILE_WARNING_AS_ERROR OFF)
    # It is built at -Og, whatever level the build type or CXXFLAGS give
    # the project's code, which they still decide: only the runner links it,
    # its time goes in the children it starts, and at -O3 GoogleTest costs
    # the compiler twice as much.  The rest of CXXFLAGS applies as before.
    # -Og, not -O0, keeps the optimizer that a _FORTIFY_SOURCE there needs:
    # cmake/flags.cmake's cputemp_quick.
    if(cputemp_quick)
      set_property(TARGET gtest gtest_main APPEND PROPERTY
                   COMPILE_OPTIONS ${cputemp_quick})
    endif()
  endblock()
endif()
