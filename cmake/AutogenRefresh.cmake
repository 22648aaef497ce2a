# Ninja keeps a target's moc step up to date through a depfile that lists the sources it saw
# last time, so a file added to a globbed target is never run through moc. When a target's
# source list changes, drop its moc stamp so that the step runs again.
function(qv_refresh_autogen target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(bindir ${target} BINARY_DIR)
  set(listfile ${bindir}/CMakeFiles/${target}_sources.txt)
  string(JOIN "\n" now ${sources})
  set(before "")
  if(EXISTS ${listfile})
    file(READ ${listfile} before)
  endif()
  if(NOT before STREQUAL now)
    file(REMOVE ${bindir}/${target}_autogen/timestamp)
    file(WRITE ${listfile} "${now}")
  endif()
endfunction()
