# SPDX-License-Identifier: ISC
# Run by cpack once it has made the Debian package, an ar archive whose
# members, debian-binary, control.tar.gz and data.tar.gz, bear the
# permissions that the umask of whoever packs left their files.  This packs
# them again in the same order as dpkg-deb would, each 0644 and root's, with
# ar's deterministic mode, which dates them all from the epoch, so that the
# package depends on its content alone.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(members ${deb}.members)
  file(REMOVE_RECURSE ${members})
  file(MAKE_DIRECTORY ${members})
  execute_process(COMMAND ar x ${deb} WORKING_DIRECTORY ${members}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${deb})
  execute_process(
    COMMAND ar rcSD ${deb} debian-binary control.tar.gz data.tar.gz
    WORKING_DIRECTORY ${members}
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${members})
endforeach()
