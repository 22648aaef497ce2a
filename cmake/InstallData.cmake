# Places the shipped files beside the program. The settings file and the archives are the
# user's once they are there: they are copied only where absent. Every other file (help pages,
# sounds, style sheets) is the program's own and is refreshed when it changed.
# SQL scripts stay behind: the archives made from them ship instead.
function(place_files from_dir)
  file(GLOB_RECURSE shipped RELATIVE ${from_dir} ${from_dir}/*)
  foreach(name IN LISTS shipped)
    if(name MATCHES "\\.sql$")
      continue()
    endif()
    if(name MATCHES "\\.(ini|QV)$" AND EXISTS ${PROGRAM_DIR}/${name})
      continue()
    endif()
    get_filename_component(sub ${PROGRAM_DIR}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${sub})
    file(COPY_FILE ${from_dir}/${name} ${PROGRAM_DIR}/${name} ONLY_IF_DIFFERENT)
  endforeach()
endfunction()

place_files(${DATA_DIR})
place_files(${GENERATED_DIR})
