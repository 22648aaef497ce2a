# The fuzz targets built with the program (bench/fuzz/CMakeLists.txt, a project of its own that
# clang builds), when clang and its libFuzzer runtime are installed (scripts/install-deps --test):
# a target that no longer compiles or links fails the build, and its CTest entry fuzz.<Name>, a
# short run from its seeds, fails the tests when it crashes. Included by the root CMakeLists.txt.
find_program(QV_FUZZ_CXX NAMES clang++ clang++-14)
if(QV_FUZZ_CXX)
  execute_process(COMMAND ${QV_FUZZ_CXX} -print-file-name=libclang_rt.fuzzer-${CMAKE_SYSTEM_PROCESSOR}.a
                  OUTPUT_VARIABLE libfuzzer OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT QV_FUZZ_CXX OR NOT IS_ABSOLUTE "${libfuzzer}")
  message(STATUS "clang++ with libFuzzer not found: the fuzz targets are not built")
  return()
endif()

include(ExternalProject)
set(QV_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/bench/fuzz)
# Built on every build of the program (its own Ninja decides what changed); its build runs as many
# jobs as CMAKE_BUILD_PARALLEL_LEVEL allows.
ExternalProject_Add(quorvanta_fuzz
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/bench/fuzz
  BINARY_DIR ${QV_FUZZ_BINARY_DIR}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${QV_FUZZ_CXX}
  BUILD_ALWAYS TRUE
  INSTALL_COMMAND "")

# The fuzz.<Name> entries are the fuzz project's own; they join the program's once it is built.
set(tests ${CMAKE_CURRENT_BINARY_DIR}/FuzzTests.cmake)
file(WRITE ${tests} "if(EXISTS \"${QV_FUZZ_BINARY_DIR}/CTestTestfile.cmake\")\n"
                    "  include(\"${QV_FUZZ_BINARY_DIR}/CTestTestfile.cmake\")\n"
                    "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${tests})
