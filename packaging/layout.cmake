# SPDX-License-Identifier: ISC
# What ships and how it is laid out, for cmake --install, which the Debian
# package's build runs too, and the static tarball alike: the files an
# install puts, and every mode, owner, date and order that they and the
# tarball bear.  As Debian lays it out, under any umask, whoever packs: each
# directory 0755, the program 0755, every other file 0644, all root's, dated
# from the source (cpack.cmake picks the date) and in an order that depends
# on the names alone.  The file is read three times, a part each time: by
# CMakeLists.txt, for the install; by cpack before it packs, on its staging
# directory; and by cpack once it has packed, on the tarball it made.  The
# Debian package's modes, owners and dates are debhelper's and dpkg-deb's:
# dh_fixperms, Rules-Requires-Root and SOURCE_DATE_EPOCH.
get_property(cputemp_role GLOBAL PROPERTY CMAKE_ROLE)
if(cputemp_role STREQUAL "PROJECT")
  # The install.  install() gives the program 0755 and every other file 0644
  # itself, and the directories it makes 0755 less what the umask takes
  # away.  So the directories it is about to make are noted first and set to
  # 0755 at the end; one that was there already is left as it was.
  include(GNUInstallDirs)
  set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE
      OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  install(CODE "set(cputemp_dirs \"${CMAKE_INSTALL_BINDIR}\"
    \"${CMAKE_INSTALL_MANDIR}/man1\" \"${CMAKE_INSTALL_DOCDIR}\")")
  install(CODE [[
    set(cputemp_made "")
    foreach(dir IN LISTS cputemp_dirs)
      # cmake --install --prefix / leaves the prefix empty.
      cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}/")
      set(dir "$ENV{DESTDIR}${dir}")
      while(NOT EXISTS "${dir}")
        list(APPEND cputemp_made "${dir}")
        cmake_path(GET dir PARENT_PATH dir)
      endwhile()
    endforeach()]])
  install(TARGETS cputemp)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/cputemp.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
                ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # A static binary holds musl's code, whose licence asks for its notice.
  if(CPUTEMP_STATIC)
    install(FILES ${cputemp_musl_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR}
            RENAME copyright.musl)
  endif()
  install(CODE [[
    if(cputemp_made)
      file(CHMOD ${cputemp_made}
           DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    endif()]])
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_FILE})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

if(NOT DEFINED CPACK_PACKAGE_FILES)
  # cpack has installed what it packs in its staging directory, and made
  # some of the directories there itself, with what the umask leaves: every
  # one is set to 0755.
  file(CHMOD_RECURSE ${CPACK_TEMPORARY_DIRECTORY}
       DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  return()
endif()

# cpack has made the tarball, its files owned by whoever packs, with what
# the umask leaves, in the order the file system lists them, which differs
# from one file system to another.  It is packed again: its files in the
# order of their names, root's by name and by number, 0755 or 0644, dated
# as the package's files are.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(unpacked ${package}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND tar -xzf ${package} WORKING_DIRECTORY ${unpacked}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${package})
  execute_process(COMMAND tar -cf ${package} --use-compress-program "gzip -9n"
                  --format=ustar --sort=name --owner=root:0 --group=root:0
                  --mode=u+rwX,go+rX,go-w --mtime=@$ENV{SOURCE_DATE_EPOCH}
                  ${CPACK_PACKAGE_FILE_NAME}
                  WORKING_DIRECTORY ${unpacked} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${unpacked})
endforeach()
