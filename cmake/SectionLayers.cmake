# The section windows, app and the executable, one library per folder above the shared layers.
# Each library links exactly the libraries of the folders scripts/layers.allow lets it include,
# so the links read as the include direction; a call into a higher folder is an undefined
# reference when the program links. What a library alone uses (the modem's serial port, the
# source editor, the browser view, the charts, the spreadsheet writer, SVG) it links privately.
#
# Included from the root CMakeLists.txt after quorvanta_common_ui is declared and before it is
# given its sources: every folder named here is taken out of QV_SOURCES, and the rest (common/ui)
# stays in quorvanta_common_ui, above the platform, the mail engine and the records
# (cmake/LowerLayers.cmake).

# qv_layer(target FOLDERS folder... [LINKS lib...] [PRIVATE_LINKS lib...])
# A static library of the files directly in each folder under src/ (subfolders are layers of
# their own). The first one precompiles the Qt headers (src/pch.h) and the ones after reuse that
# header; GCC only takes it where every macro it was built with is defined the same, so the first
# one links no more than every later one does.
function(qv_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;LINKS;PRIVATE_LINKS")
  set(sources)
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
                                      ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  # The browser view's files keep their own library, wherever their folder.
  list(REMOVE_ITEM sources ${QV_WEB_SOURCES})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC QT_USE_QSTRINGBUILDER)
  target_link_libraries(${target} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(QV_WINDOW_PCH)
    target_precompile_headers(${target} REUSE_FROM ${QV_WINDOW_PCH})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/pch.h)
    set(QV_WINDOW_PCH ${target} PARENT_SCOPE)
  endif()
  qv_refresh_autogen(${target})
  # Every object of the library linked with only what it declares.
  qv_link_check(${target})
  list(REMOVE_ITEM QV_SOURCES ${sources})
  set(QV_SOURCES ${QV_SOURCES} PARENT_SCOPE)
endfunction()


# What a section may ask of the main window and of the sections above it; app fills it in.
qv_layer(quorvanta_shell FOLDERS shell LINKS quorvanta_platform_ui Qt6::Widgets)

# contacts/ui is the bottom section: every other section opens the contact card or reads the
# contact list's selection. quorvanta_common_ui stands for the folders below the sections but the
# mail engine (mail/transport, mail/pop3/engine): the sections allowed to use it link it themselves.
qv_layer(quorvanta_contacts_ui FOLDERS contacts/ui
         LINKS quorvanta_common_ui quorvanta_shell
         PRIVATE_LINKS Qt6::SerialPort)
qv_layer(quorvanta_filter FOLDERS contacts/filter
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui)
qv_layer(quorvanta_notes FOLDERS notes
         LINKS quorvanta_common_ui quorvanta_shell)
qv_layer(quorvanta_transfer FOLDERS transfer
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_mail_engine
         PRIVATE_LINKS PkgConfig::XLSXWRITER)
qv_layer(quorvanta_printing FOLDERS printing
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_transfer)
qv_layer(quorvanta_compose FOLDERS mail/compose
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_mail_engine
         PRIVATE_LINKS quorvanta_web QScintilla::QScintilla)
qv_layer(quorvanta_outbox FOLDERS mail/outbox
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_compose
         PRIVATE_LINKS quorvanta_web)
qv_layer(quorvanta_tasks FOLDERS tasks
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui)
qv_layer(quorvanta_sales FOLDERS sales
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_tasks
         PRIVATE_LINKS quorvanta_charts)
qv_layer(quorvanta_pop3 FOLDERS mail/pop3
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_mail_engine)

# app opens every section; the artwork is built in, so the splash and About windows never miss it.
qv_layer(quorvanta_app FOLDERS app
         LINKS quorvanta_common_ui quorvanta_shell quorvanta_contacts_ui quorvanta_filter
               quorvanta_notes quorvanta_transfer quorvanta_printing quorvanta_compose
               quorvanta_outbox quorvanta_tasks quorvanta_sales quorvanta_pop3
         PRIVATE_LINKS Qt6::Svg)
qt_add_resources(quorvanta_app artwork PREFIX /artwork BASE src/app/artwork
  FILES src/app/artwork/quorvanta.svg)
# The tables an archive must hold, read from the schema the archives are made from.
qt_add_resources(quorvanta_app schema PREFIX /data BASE data FILES data/schema.sql)

add_executable(quorvanta src/main.cpp)
target_link_libraries(quorvanta PRIVATE quorvanta_app)
