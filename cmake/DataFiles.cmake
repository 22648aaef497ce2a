# The files that ship beside the program. A user's settings file and archives are never
# overwritten by a rebuild: they are copied only where they are absent.
set(QV_DATA_DIR ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(QV_PROGRAM_DIR $<TARGET_FILE_DIR:quorvanta>)
add_custom_target(quorvanta_data ALL
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${QV_DATA_DIR} -DPROGRAM_DIR=${QV_PROGRAM_DIR}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/InstallData.cmake
  COMMENT "Placing data files beside the program"
  VERBATIM)
add_dependencies(quorvanta_data quorvanta)
