# SPDX-License-Identifier: ISC
# The one reader of the table of architectures beside it, whose header line
# names its columns.  A column or an architecture that the table does not
# have is an error.  To the table's columns it adds toolchain: the row's file
# in cmake/toolchains/, or - where it has none.
#
# In CMake, include() it, then:
#   cputemp_architecture(COLUMN WORD)
#     the row whose COLUMN holds WORD, one of its comma-separated words: sets
#     cputemp_arch_COLUMN for every column, a list where the row has commas.
#   cputemp_compiler_architecture()
#     the row of the C++ compiler's target, as cputemp_architecture(gnu);
#     sets cputemp_target to that triple, and, where no row holds it, no
#     cputemp_arch_ variable.
#   cputemp_read_table(), then cputemp_field(OUT ARCH COLUMN),
#   cputemp_release(OUT), cputemp_built_on(OUT ARCH RELEASE),
#   cputemp_has(OUT ARCH COLUMN RELEASE), cputemp_say_gaps(RELEASE),
#   cputemp_codename(OUT RELEASE), cputemp_boots(OUT ARCH),
#   cputemp_root_packages(OUT ROOT RELEASE) and
#   cputemp_release_builds(OUT RELEASE)
#     every row, for CI and the release: a field, as the table has it; the
#     Debian release whose gaps apply; the one that builds a release's
#     files for ARCH on that one; whether ARCH has the build that COLUMN,
#     musl or deb, names there; a line for each build a release lacks; a
#     release's codename; what boots ARCH's kernel tests beside what
#     tests/kernel/fetch downloads; what the root of Debian ROOT holds on
#     a machine of RELEASE; and what a release made on RELEASE builds, the
#     one answer that the release, CI's checks of it and lint all read,
#     each of whose entries cputemp_release_build(ENTRY) takes apart.

# Sets, in the caller's scope, cputemp_columns and, for every row,
# cputemp_row_DEBIAN, a list of its fields in that order.
function(cputemp_read_table)
  set(table ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/architectures.txt)
  set(toolchains ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/toolchains)
  file(STRINGS ${table} lines REGEX "^[^#]")
  list(POP_FRONT lines header)
  string(STRIP "${header}" header)
  string(REGEX REPLACE "[ \t]+" ";" columns "${header}")
  list(LENGTH columns width)
  list(FIND columns debian key)
  list(FIND columns lacks lacks)
  list(FIND columns root root)
  if(key EQUAL -1 OR lacks EQUAL -1 OR root EQUAL -1)
    message(FATAL_ERROR "${table}: its header line, \"${header}\", names "
      "no debian, no lacks or no root column")
  endif()
  set(arches "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields n)
    if(NOT n EQUAL width)
      message(FATAL_ERROR "${table}: \"${line}\" has ${n} fields, not the "
        "${width} columns of its header line")
    endif()
    list(GET fields ${lacks} gaps)
    string(REPLACE "," ";" gaps "${gaps}")
    foreach(gap IN LISTS gaps)
      # The builds a release can lack: the static one, and the package.
      if(NOT gap STREQUAL - AND NOT gap MATCHES "^(musl|deb)@[0-9]+$")
        message(FATAL_ERROR "${table}: \"${line}\" lacks \"${gap}\", which "
          "is not musl@RELEASE or deb@RELEASE")
      endif()
    endforeach()
    list(GET fields ${root} built_on)
    if(NOT built_on MATCHES "^(-|[0-9]+)$")
      message(FATAL_ERROR "${table}: \"${line}\" has its root \"${built_on}\", "
        "which is neither - nor a Debian release's number")
    endif()
    list(GET fields ${key} arch)
    if(EXISTS ${toolchains}/${arch}.cmake)
      list(APPEND fields ${arch}.cmake)
    else()
      list(APPEND fields -)
    endif()
    list(APPEND arches ${arch})
    set(cputemp_row_${arch} "${fields}" PARENT_SCOPE)
  endforeach()
  list(APPEND columns toolchain)
  set(cputemp_columns "${columns}" PARENT_SCOPE)
  set(cputemp_arches "${arches}" PARENT_SCOPE)
endfunction()

# Sets the variable $out to the position of the column named.
function(cputemp_column out column)
  list(FIND cputemp_columns "${column}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "cmake/architectures.txt has no column \"${column}\"; "
      "its columns: ${cputemp_columns}")
  endif()
  set(${out} ${at} PARENT_SCOPE)
endfunction()

# Sets the variable $out to the field of the row $arch in the column named.
function(cputemp_field out arch column)
  if(NOT "${arch}" IN_LIST cputemp_arches)
    message(FATAL_ERROR "cmake/architectures.txt has no architecture "
      "\"${arch}\"; its architectures: ${cputemp_arches}")
  endif()
  cputemp_column(at ${column})
  list(GET cputemp_row_${arch} ${at} field)
  set(${out} "${field}" PARENT_SCOPE)
endfunction()

# Sets the variable $out to the row holding $word in $column, or to nothing.
function(cputemp_find out column word)
  cputemp_column(at ${column})
  foreach(arch IN LISTS cputemp_arches)
    list(GET cputemp_row_${arch} ${at} field)
    string(REPLACE "," ";" words "${field}")
    if("${word}" IN_LIST words)
      set(${out} ${arch} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Sets cputemp_arch_COLUMN from the row $arch, for the caller of the function
# that uses it.
macro(cputemp_set_row arch)
  foreach(name field IN ZIP_LISTS cputemp_columns cputemp_row_${arch})
    string(REPLACE "," ";" field "${field}")
    set(cputemp_arch_${name} "${field}" PARENT_SCOPE)
  endforeach()
endmacro()

function(cputemp_architecture column word)
  cputemp_read_table()
  cputemp_find(arch ${column} "${word}")
  if(NOT arch)
    message(FATAL_ERROR "cmake/architectures.txt has no row whose ${column} "
      "is ${word}")
  endif()
  cputemp_set_row(${arch})
endfunction()

function(cputemp_compiler_architecture)
  set(target "${CMAKE_CXX_COMPILER_TARGET}")
  if(NOT target)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                    OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # Debian's GCC names no vendor, where Clang does: x86_64-pc-linux-gnu.
  string(REGEX REPLACE "^([^-]+)-[^-]+-(linux-.*)$" "\\1-\\2" target
         "${target}")
  set(cputemp_target ${target} PARENT_SCOPE)
  cputemp_read_table()
  foreach(name IN LISTS cputemp_columns)
    unset(cputemp_arch_${name} PARENT_SCOPE)
  endforeach()
  cputemp_find(arch gnu ${target})
  if(arch)
    cputemp_set_row(${arch})
  endif()
endfunction()

# Sets $out to Debian's releases, as CODENAME:NUMBER.
macro(cputemp_codenames out)
  set(${out} bookworm:12 trixie:13 forky:14 duke:15)
endmacro()

# Sets $out to the codename of the Debian release $release.
function(cputemp_codename out release)
  cputemp_codenames(codenames)
  list(FILTER codenames INCLUDE REGEX ":${release}$")
  if(NOT codenames)
    message(FATAL_ERROR "cmake/architectures.cmake knows no codename for "
      "Debian ${release}")
  endif()
  string(REGEX REPLACE ":.*$" "" codename "${codenames}")
  set(${out} ${codename} PARENT_SCOPE)
endfunction()

# Sets the variable $out to the Debian release whose gaps apply: the
# variable release where it is set, else /etc/os-release's VERSION_ID, else
# the number at the head of /etc/debian_version.  Testing and sid have
# neither, but a codename, in VERSION_CODENAME and in /etc/debian_version's
# "CODENAME/sid": that of a release the list below numbers.
function(cputemp_release out)
  if(NOT DEFINED release)
    cputemp_codenames(codenames)
    set(release "")
    set(codename "")
    if(EXISTS /etc/os-release)
      file(STRINGS /etc/os-release lines REGEX "^VERSION_(ID|CODENAME)=")
      foreach(line IN LISTS lines)
        if(line MATCHES "^VERSION_ID=\"?([0-9]+)\"?$")
          set(release ${CMAKE_MATCH_1})
        elseif(line MATCHES "^VERSION_CODENAME=\"?([a-z]+)\"?$")
          set(codename ${CMAKE_MATCH_1})
        endif()
      endforeach()
    endif()
    if(NOT release AND EXISTS /etc/debian_version)
      file(STRINGS /etc/debian_version version LIMIT_COUNT 1)
      if(version MATCHES "^([0-9]+)")
        set(release ${CMAKE_MATCH_1})
      elseif(NOT codename AND version MATCHES "^([a-z]+)/sid$")
        set(codename ${CMAKE_MATCH_1})
      endif()
    endif()
    if(NOT release)
      list(FILTER codenames INCLUDE REGEX "^${codename}:")
      string(REGEX REPLACE "^.*:" "" release "${codenames}")
    endif()
  endif()
  if(NOT release MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Which Debian release lacks what, cmake/"
      "architectures.txt says by its number: neither /etc/os-release nor "
      "/etc/debian_version gives one that cmake/architectures.cmake knows, "
      "so give one: -D release=NUMBER, or packaging/release --debian=NUMBER")
  endif()
  set(${out} ${release} PARENT_SCOPE)
endfunction()

# Sets $out to whether the Debian release $version lacks, for the row $arch,
# what the build that $column names needs.
function(cputemp_lacks out arch column version)
  cputemp_column(at ${column})
  cputemp_field(gaps ${arch} lacks)
  string(REPLACE "," ";" gaps "${gaps}")
  if("${column}@${version}" IN_LIST gaps)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Sets $out to whether the row $arch has the build that $column names, a
# field neither - nor no, which the Debian release $version does not lack.
function(cputemp_has out arch column version)
  cputemp_field(field ${arch} ${column})
  cputemp_lacks(lacking ${arch} ${column} ${version})
  if(field STREQUAL "-" OR field STREQUAL "no" OR lacking)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Sets $out to the Debian release whose packages build a release's files for
# the row $arch on the Debian release $version: its root's, where it has one.
function(cputemp_built_on out arch version)
  cputemp_field(root ${arch} root)
  if(root STREQUAL "-")
    set(root ${version})
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Says which builds a release made on the Debian release $version lacks, a
# line each.
function(cputemp_say_gaps version)
  foreach(arch IN LISTS cputemp_arches)
    cputemp_built_on(on ${arch} ${version})
    foreach(column IN ITEMS musl deb)
      cputemp_lacks(lacking ${arch} ${column} ${on})
      if(lacking)
        message(NOTICE "left out: ${arch}'s ${column} build: Debian "
          "${on} lacks what it needs (${column}@${on} in "
          "cmake/architectures.txt)")
      endif()
    endforeach()
  endforeach()
endfunction()

# Sets $out to what boots the row $arch's kernel tests beside what
# tests/kernel/fetch downloads, where their QEMU is not among setup's own:
# riscv64's QEMU and grub-mkimage, of the release that builds the row.
function(cputemp_boots out arch)
  set(boots "")
  if(arch STREQUAL "riscv64")
    set(boots qemu-system-riscv grub-common)
  endif()
  set(${out} ${boots} PARENT_SCOPE)
endfunction()

# Sets $out to what the root of Debian $root holds, on a machine of Debian
# $version: what a release's builds run there, and for each row whose files
# it builds, its compiler, its C library and musl where it has those builds
# there, and what boots its kernel tests.  packaging/make-root makes it.
function(cputemp_root_packages out root version)
  set(packages cmake ninja-build dpkg-dev file git)
  foreach(arch IN LISTS cputemp_arches)
    cputemp_built_on(on ${arch} ${version})
    if(NOT on STREQUAL "${root}" OR on STREQUAL "${version}")
      continue()
    endif()
    cputemp_field(gnu ${arch} gnu)
    cputemp_field(kernel ${arch} kernel)
    list(APPEND packages g++-${gnu})
    if(NOT kernel STREQUAL "-")
      cputemp_boots(boots ${arch})
      list(APPEND packages ${boots})
    endif()
    cputemp_has(deb ${arch} deb ${on})
    cputemp_has(static ${arch} musl ${on})
    if(deb)
      # dpkg-buildpackage's cross build, with debhelper's cmake.
      list(APPEND packages libc6:${arch} build-essential debhelper)
    endif()
    if(static)
      list(APPEND packages musl-dev:${arch})
    endif()
  endforeach()
  set(${out} ${packages} PARENT_SCOPE)
endfunction()

# Sets $out to what a release made on the Debian release $version builds,
# beside its source tarball: a list of KIND|ARCH|ON|FILE, KIND deb, the
# Debian package, or static, the static tarball, of the row ARCH, built on
# the Debian release ON, as the file FILE, named with VERSION for the
# version; in the table's order, each row's package before its tarball.
function(cputemp_release_builds out version)
  set(builds "")
  foreach(arch IN LISTS cputemp_arches)
    cputemp_built_on(on ${arch} ${version})
    cputemp_has(deb ${arch} deb ${on})
    cputemp_has(static ${arch} musl ${on})
    if(deb)
      list(APPEND builds "deb|${arch}|${on}|cputemp_VERSION_${arch}.deb")
    endif()
    if(static)
      cputemp_field(musl ${arch} musl)
      list(APPEND builds "static|${arch}|${on}|cputemp-VERSION-${musl}.tar.gz")
    endif()
  endforeach()
  set(${out} "${builds}" PARENT_SCOPE)
endfunction()

# Sets build_kind, build_arch, build_on and build_file, for the caller,
# from the entry $entry of cputemp_release_builds().
macro(cputemp_release_build entry)
  string(REPLACE "|" ";" build_fields "${entry}")
  list(GET build_fields 0 build_kind)
  list(GET build_fields 1 build_arch)
  list(GET build_fields 2 build_on)
  list(GET build_fields 3 build_file)
endmacro()
