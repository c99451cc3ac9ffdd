# SPDX-License-Identifier: ISC
# Run by cpack once it has made the static tarball, which it packs in the
# order the file system lists the files, and so differently from one file
# system to another, and owned by whoever packs, with the permissions that
# its umask leaves.  This packs the same files again in the order of their
# names, owned by root (by name and by number), 0755 or 0644, and dated as
# the package's files are, so that the tarball depends on its content alone.
foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
  if(NOT tarball MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(unpacked ${tarball}.unpacked)
  file(REMOVE_RECURSE ${unpacked})
  file(MAKE_DIRECTORY ${unpacked})
  execute_process(COMMAND tar -xzf ${tarball} -C ${unpacked}
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND tar -C ${unpacked} -c --format=ustar --sort=name
            --owner=root:0 --group=root:0 --mode=u+rwX,go+rX,go-w
            --mtime=@$ENV{SOURCE_DATE_EPOCH} ${CPACK_PACKAGE_FILE_NAME}
    COMMAND gzip -9n
    OUTPUT_FILE ${tarball}
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${unpacked})
endforeach()
