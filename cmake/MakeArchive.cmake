# Builds an archive file from SQL scripts with the sqlite3 shell: written to a temporary file
# first, so a failed script never leaves a half-made archive behind.
#   cmake -DOUT=file.QV -DSCRIPTS=a.sql;b.sql -DSQLITE3=/usr/bin/sqlite3 -P MakeArchive.cmake
set(tmp ${OUT}.tmp)
file(REMOVE ${tmp})
set(args -bail ${tmp})
foreach(script IN LISTS SCRIPTS)
  list(APPEND args ".read ${script}")
endforeach()
execute_process(COMMAND ${SQLITE3} ${args} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  file(REMOVE ${tmp})
  message(FATAL_ERROR "Cannot build ${OUT}: ${err}")
endif()
file(RENAME ${tmp} ${OUT})
