# SPDX-License-Identifier: ISC
# Reads the table of architectures beside it.  cputemp_architecture(COLUMN
# WORD) finds the row whose COLUMN holds WORD, one of its comma-separated
# words, and sets cputemp_arch_COLUMN for every column, a list where the row
# has commas; where no row holds WORD, it sets none of them.
function(cputemp_architecture column word)
  set(columns debian toolchain gnu run musl deb uname kernel)
  foreach(name IN LISTS columns)
    unset(cputemp_arch_${name} PARENT_SCOPE)
  endforeach()
  list(FIND columns ${column} at)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/architectures.txt rows
       REGEX "^[^#]")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
    list(GET fields ${at} field)
    string(REPLACE "," ";" words "${field}")
    if(word IN_LIST words)
      foreach(name field IN ZIP_LISTS columns fields)
        string(REPLACE "," ";" field "${field}")
        set(cputemp_arch_${name} "${field}" PARENT_SCOPE)
      endforeach()
      return()
    endif()
  endforeach()
endfunction()
