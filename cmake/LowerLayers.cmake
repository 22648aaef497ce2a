# The layers below the sections as libraries of their own, so that their links state what each
# may use: quorvanta_platform (archive, settings file, errors and boxes through a sink: no window),
# quorvanta_platform_ui (the platform's windows: forms, boxes, command bar, dialogs) and
# quorvanta_mail_engine (SMTP client, MIME parser, POP3 session: Qt Core and Network only) and
# quorvanta_records (the shared helpers of common, the settings values, the contact store: no
# window). Included by the root list after QV_SOURCES is gathered; their files leave it.
file(GLOB QV_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp src/platform/*.h)
file(GLOB QV_PLATFORM_UI_SOURCES CONFIGURE_DEPENDS src/platform/ui/*.cpp src/platform/ui/*.h)
file(GLOB QV_MAIL_ENGINE_SOURCES CONFIGURE_DEPENDS
  src/mail/transport/*.cpp src/mail/transport/*.h src/mail/pop3/engine/*.cpp src/mail/pop3/engine/*.h)
file(GLOB QV_RECORDS_SOURCES CONFIGURE_DEPENDS src/common/*.cpp src/common/*.h
  src/settings/*.cpp src/settings/*.h src/contacts/store/*.cpp src/contacts/store/*.h)
list(REMOVE_ITEM QV_SOURCES ${QV_PLATFORM_SOURCES} ${QV_PLATFORM_UI_SOURCES} ${QV_MAIL_ENGINE_SOURCES}
  ${QV_RECORDS_SOURCES})

# What every lower library shares: the source root for includes, warnings, the string builder
# and a precompiled header (`pch`: the one without Qt Widgets below the windows).
function(qv_lower_library target pch)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${target} PUBLIC QT_USE_QSTRINGBUILDER)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/${pch})
  qv_refresh_autogen(${target})
endfunction()

add_library(quorvanta_platform STATIC ${QV_PLATFORM_SOURCES})
# The archive layer calls SQLite directly on the QSQLITE driver's handle; the secret store asks
# the session bus.
target_link_libraries(quorvanta_platform PUBLIC Qt6::Core Qt6::Sql
  PRIVATE SQLite::SQLite3 Qt6Keychain::Qt6Keychain Qt6::DBus)
qv_lower_library(quorvanta_platform pch_core.h)

add_library(quorvanta_platform_ui STATIC ${QV_PLATFORM_UI_SOURCES})
target_link_libraries(quorvanta_platform_ui PUBLIC quorvanta_platform Qt6::Gui Qt6::Widgets Qt6::PrintSupport
  PRIVATE Qt6::Multimedia)
qv_lower_library(quorvanta_platform_ui pch.h)
# The pictures the program ships for tools whose name an icon theme may lack (IconTheme::Icon).
file(GLOB QV_SHIPPED_ICONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/ui/icons/*.svg)
qt_add_resources(quorvanta_platform_ui icons PREFIX /icons BASE src/platform/ui/icons FILES ${QV_SHIPPED_ICONS})

add_library(quorvanta_mail_engine STATIC ${QV_MAIL_ENGINE_SOURCES})
target_link_libraries(quorvanta_mail_engine PUBLIC quorvanta_platform Qt6::Network)
qv_lower_library(quorvanta_mail_engine pch_core.h)

add_library(quorvanta_records STATIC ${QV_RECORDS_SOURCES})
target_link_libraries(quorvanta_records PUBLIC quorvanta_platform)
qv_lower_library(quorvanta_records pch_core.h)

# Each of them linked alone, so that a call into a layer above it fails the build.
foreach(library quorvanta_platform quorvanta_platform_ui quorvanta_mail_engine quorvanta_records)
  qv_link_check(${library})
endforeach()
