# qv_link_check(library): the library linked whole into an empty program of its own with nothing
# but its declared links, so that a call into a layer above it (a record showing a window, the
# engine reading a setting) is an undefined reference and the build fails, even where the
# program's own link would let it pass because a higher library pulled the callee in first.
function(qv_link_check library)
  add_executable(${library}_linkcheck ${PROJECT_SOURCE_DIR}/cmake/LinkCheck.cpp)
  target_link_libraries(${library}_linkcheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()
