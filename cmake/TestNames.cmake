# The tests' names (README, "The tests"): a test folder mirrors the source folder it tests, and a
# test file tst_<Name>.cpp registers one test class, Test<Name>, with QV_TEST or QV_SCREEN_TEST.
# A class the rule does not see gets no CTest entry and never runs, so configuring stops on any
# file or folder that breaks it. tests/CMakeLists.txt includes this file; layers.testnames runs it
# on planted trees:
#   cmake -DQV_TESTS=TESTS_DIR -DQV_SOURCES=SRC_DIR -P cmake/TestNames.cmake

# Folders of tests/ that mirror no source folder: the archives built from data/, the fixtures,
# the tests of the build's own scripts.
set(QV_TEST_FOLDERS_WITHOUT_SOURCE "^(data|scripts|support)(/|$)")

# The registrations in a file, however indented or placed on a line; line comments do not count.
function(qv_test_registrations src out)
  file(STRINGS ${src} lines REGEX "QV_(SCREEN_)?TEST")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*" "" code "${line}")
    string(REGEX MATCHALL "QV_(SCREEN_)?TEST[ \t]*\\([ \t]*[A-Za-z0-9_]*" calls "${code}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "[ \t]" "" call "${call}")
      list(APPEND found "${call})")
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The class a test file registers (empty for a fixture) and whether it runs on screen; configuring
# stops on a file that breaks the rule.
function(qv_test_class_of src class_out screen_out)
  get_filename_component(name ${src} NAME)
  qv_test_registrations(${src} calls)
  list(LENGTH calls count)
  string(JOIN ", " shown ${calls})
  set(${class_out} "" PARENT_SCOPE)
  set(${screen_out} FALSE PARENT_SCOPE)
  if(NOT name MATCHES "^tst_(.+)\\.cpp$")
    if(count GREATER 0)
      message(FATAL_ERROR "${src}: registers a test class (${shown}); a test class stands in a file named tst_<Name>.cpp")
    endif()
    return()
  endif()
  set(expected "Test${CMAKE_MATCH_1}")
  if(NOT count EQUAL 1 OR NOT calls MATCHES "^QV_(SCREEN_)?TEST\\(${expected}\\)$")
    message(FATAL_ERROR "${src}: registers ${count} test class(es) (${shown}); it must register one, ${expected}")
  endif()
  set(${class_out} ${expected} PARENT_SCOPE)
  if(calls MATCHES "^QV_SCREEN_TEST")
    set(${screen_out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The folders of tests_dir that build a test program (those holding sources, the fixtures' aside),
# each checked: it mirrors a folder of sources_dir, and each of its files follows the rule.
function(qv_test_folders tests_dir sources_dir out)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(depends "")
  else()
    set(depends CONFIGURE_DEPENDS)   # a folder added later configures again
  endif()
  file(GLOB loose ${depends} ${tests_dir}/*.cpp ${tests_dir}/*.h)
  if(loose)
    message(FATAL_ERROR "${loose}: a test stands in the folder that mirrors the source folder it tests")
  endif()
  file(GLOB_RECURSE all LIST_DIRECTORIES true RELATIVE ${tests_dir} ${depends} ${tests_dir}/*)
  set(folders "")
  foreach(folder IN LISTS all)
    if(NOT IS_DIRECTORY ${tests_dir}/${folder} OR folder MATCHES "^support(/|$)")
      continue()
    endif()
    file(GLOB sources ${depends} ${tests_dir}/${folder}/*.cpp ${tests_dir}/${folder}/*.h)
    if(NOT sources)
      continue()   # the files a test reads, beside it
    endif()
    if(NOT folder MATCHES "${QV_TEST_FOLDERS_WITHOUT_SOURCE}" AND NOT IS_DIRECTORY ${sources_dir}/${folder})
      message(FATAL_ERROR "${tests_dir}/${folder}: a test folder mirrors the source folder it tests, and there is no ${sources_dir}/${folder}")
    endif()
    foreach(src IN LISTS sources)
      qv_test_class_of(${src} class screen)
    endforeach()
    list(APPEND folders ${folder})
  endforeach()
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  qv_test_folders(${QV_TESTS} ${QV_SOURCES} folders)
  message(STATUS "test folders: ${folders}")
endif()
