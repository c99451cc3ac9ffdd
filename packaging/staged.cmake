# SPDX-License-Identifier: ISC
# Run by cpack once it has installed what it packs in its staging directory,
# before it packs it.  cpack makes some of the directories there itself, and
# the umask narrows the permissions that it and the install give them: here
# every one is set to 0755, as a package's directories are, whatever the
# umask of whoever packs.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_DIRECTORY}
     DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
