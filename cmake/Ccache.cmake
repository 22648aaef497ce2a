# ccache with the settings that let a fresh clone in another folder hit the cache. Paths are made
# relative to QV_CCACHE_BASEDIR (the source root unless set before).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  if(NOT QV_CCACHE_BASEDIR)
    set(QV_CCACHE_BASEDIR ${CMAKE_SOURCE_DIR})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${QV_CCACHE_BASEDIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
endif()
