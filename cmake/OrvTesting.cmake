# Shared build settings and the test helper of every module.

# orv_require_files(VAR [WHAT]): the glob that filled VAR found files. A
# folder whose files have gone stops the configure step here, instead of
# leaving its target quietly out of the build and its tests out of CI.
function(orv_require_files var)
  if(NOT ${var})
    set(what ${var})
    if(ARGC GREATER 1)
      set(what "${ARGV1}")
    endif()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    message(FATAL_ERROR "${folder}: no files for ${what}; its glob matched nothing")
  endif()
endfunction()

# Warnings on and clean, for the project's own targets.
function(orv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  # GCC 12 reports a false -Wrestrict inside libstdc++'s string concatenation
  # when optimising (GCC bug 105651, mended in 13).
  target_compile_options(${target} PRIVATE
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
endfunction()

# The real table files written by the original tools, next to the repository
# (or next to the folder of work trees that a work tree sits in).
get_filename_component(ORV_FIXTURES_DIR
  "${CMAKE_SOURCE_DIR}/../shared/fixtures/real" ABSOLUTE)
if(NOT EXISTS "${ORV_FIXTURES_DIR}" AND EXISTS "${CMAKE_SOURCE_DIR}/../../shared/fixtures/real")
  get_filename_component(ORV_FIXTURES_DIR
    "${CMAKE_SOURCE_DIR}/../../shared/fixtures/real" ABSOLUTE)
endif()
if(CMAKE_CROSSCOMPILING)
  # Wine maps the Unix root to drive Z:.
  set(ORV_FIXTURES_PATH "Z:${ORV_FIXTURES_DIR}")
else()
  set(ORV_FIXTURES_PATH "${ORV_FIXTURES_DIR}")
endif()

# GoogleTest from Debian's sources, built with the project (native or cross).
if(NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# One test executable per module, one ctest entry per executable; in the
# cross build ctest runs it through Wine (CMAKE_CROSSCOMPILING_EMULATOR).
# Tests find the fixtures through ORV_FIXTURES (a compile definition).
# With ORV_BUILD_TESTS off (the product build) the executables stay out of
# the default build and out of ctest.
option(ORV_BUILD_TESTS "Build the tests by default and register them with ctest" ON)
# The tests read the real fixtures; without them most engine and report
# tests would fail one by one, so say it once here.
if(ORV_BUILD_TESTS AND NOT EXISTS "${ORV_FIXTURES_DIR}")
  message(FATAL_ERROR "the real fixtures are not at ${ORV_FIXTURES_DIR}: the tests read them from "
                      "shared/fixtures/real beside the checkout (or beside its work trees' folder)")
endif()

# NO_CTEST leaves the ctest entry to the caller (for a test that needs a
# script around the program).
function(orv_add_test_executable target)
  cmake_parse_arguments(arg "NO_CTEST" "" "" ${ARGN})
  if(ORV_BUILD_TESTS)
    add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  else()
    add_executable(${target} EXCLUDE_FROM_ALL ${arg_UNPARSED_ARGUMENTS})
  endif()
  orv_warnings(${target})
  target_link_libraries(${target} PRIVATE gtest gmock)
  # The class library's test support and the test programs' main
  # (platform/vcl/testsupport), for every test program of a module that
  # comes after the class library; one with a main of its own keeps it.
  if(TARGET vcl_testsupport)
    target_link_libraries(${target} PRIVATE vcl_testsupport vcl_testmain)
  endif()
  target_compile_definitions(${target} PRIVATE
    ORV_FIXTURES="${ORV_FIXTURES_PATH}")
  if(ORV_BUILD_TESTS AND NOT arg_NO_CTEST)
    add_test(NAME ${target} COMMAND ${target} --gtest_color=no)
    set_tests_properties(${target} PROPERTIES TIMEOUT 900)
  endif()
endfunction()

# Resource scripts of a module as an object library `target` (a static
# library would let the linker drop them, since no code refers to them by
# symbol). The resource compiler reports no dependencies of its own: each
# script is rebuilt when a file it names changes, and the list is made
# again when the script itself changes. Files are named relative to the
# script's folder.
function(orv_resource_objects target)
  foreach(rc IN LISTS ARGN)
    get_filename_component(rc_dir ${rc} DIRECTORY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc})
    file(STRINGS ${rc} rc_lines)
    set(rc_inputs)
    foreach(line IN LISTS rc_lines)
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      if(line MATCHES "\"([^\"]+)\"")
        get_filename_component(input ${CMAKE_MATCH_1} ABSOLUTE BASE_DIR ${rc_dir})
        list(APPEND rc_inputs ${input})
      endif()
    endforeach()
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${rc_inputs}")
    list(APPEND rc_dirs ${rc_dir})
  endforeach()
  list(REMOVE_DUPLICATES rc_dirs)
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} PRIVATE ${rc_dirs})
endfunction()

# A module's units: every .cpp of the calling folder (less EXCLUDE) as one
# static library over LINKS, so that units are added without touching the
# module's CMakeLists.
function(orv_add_module_library target)
  cmake_parse_arguments(arg "" "" "EXCLUDE;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  orv_require_files(sources "${target} (*.cpp)")
  add_library(${target} STATIC ${sources})
  orv_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()

# A module's tests: every tests/*.cpp and tests/*.rc of the calling folder
# as one test program (with the further SOURCES) linking LINKS. A folder
# without tests/*.cpp is a configure error.
function(orv_add_module_tests target)
  cmake_parse_arguments(arg "" "" "LINKS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  orv_require_files(sources "${target} (tests/*.cpp)")
  file(GLOB resources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.rc)
  orv_add_test_executable(${target} ${sources} ${resources} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINKS})
endfunction()
