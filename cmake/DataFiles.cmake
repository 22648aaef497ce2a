# The files that ship beside the program: the settings file, the sample and empty archives
# (made here from the SQL scripts) and the other data files. A user's settings file and
# archives are never overwritten by a rebuild: each is copied only where it is absent.
set(QV_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(QV_GENERATED_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated)
find_program(SQLITE3_SHELL sqlite3 REQUIRED)

function(qv_make_archive name)
  set(scripts)
  foreach(script IN LISTS ARGN)
    list(APPEND scripts ${QV_DATA_DIR}/${script})
  endforeach()
  add_custom_command(
    OUTPUT ${QV_GENERATED_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_GENERATED_DIR}
    COMMAND ${CMAKE_COMMAND} -DOUT=${QV_GENERATED_DIR}/${name} "-DSCRIPTS=${scripts}"
            -DSQLITE3=${SQLITE3_SHELL} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/MakeArchive.cmake
    DEPENDS ${scripts} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/MakeArchive.cmake
    COMMENT "Making archive ${name}"
    VERBATIM)
endfunction()

qv_make_archive(quorvanta.QV schema.sql lookup.sql demo.sql)
qv_make_archive(vuoto.QV schema.sql lookup.sql)

add_custom_target(quorvanta_data ALL
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${QV_DATA_DIR} -DGENERATED_DIR=${QV_GENERATED_DIR}
          -DPROGRAM_DIR=$<TARGET_FILE_DIR:quorvanta>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallData.cmake
  DEPENDS ${QV_GENERATED_DIR}/quorvanta.QV ${QV_GENERATED_DIR}/vuoto.QV
  COMMENT "Placing data files beside the program"
  VERBATIM)
add_dependencies(quorvanta_data quorvanta)
