# Checks the include path of a public host target (zorv_public_host in the top-level
# CMakeLists.txt): every folder on it must be one of the allowed ones.
#   cmake -DLISTING=file -DALLOWED="dir1|dir2" -DTARGET=name -P public_host_check.cmake
# LISTING holds the target's evaluated include directories, one a line.
file(STRINGS "${LISTING}" dirs)
string(REPLACE "|" ";" allowed "${ALLOWED}")
set(bad)
foreach(d IN LISTS dirs)
  if(d STREQUAL "")
    continue()
  endif()
  list(FIND allowed "${d}" at)
  if(at EQUAL -1)
    list(APPEND bad "${d}")
  endif()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "${TARGET} is a public host: its include path may hold only the public "
                      "folder and the toolbox's public headers, but it also holds:\n  ${text}")
endif()
