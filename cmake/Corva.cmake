# Build helpers shared by every library of corvaBiz.

# Folders under which includes name a library's folder ("dblib/Decimal.h").
set(CORVA_INCLUDE_ROOTS
  ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/foundation
  ${CMAKE_SOURCE_DIR}/ui
  ${CMAKE_SOURCE_DIR}/data
  ${CMAKE_SOURCE_DIR}/modules
  ${CMAKE_SOURCE_DIR}/tools
  ${CMAKE_BINARY_DIR}/generated)

option(CORVA_PCH "Precompiled headers (off by default: with -g they are larger than they save)" OFF)
set(CORVA_TEST_FLAGS "-O0 -g0" CACHE STRING "Compiler flags of the test programs")

function(corva_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(CORVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# corva_library(NAME [SHARED|STATIC] LINKS libs... [PCH headers...])
# Sources are the .cpp/.h files beside this CMakeLists.txt (tests/ excluded).
function(corva_library name)
  cmake_parse_arguments(ARG "STATIC" "" "LINKS;PCH;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_STATIC)
    add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${srcs} ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CORVA_INCLUDE_ROOTS})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  corva_warnings(${name})
  if(ARG_PCH AND CORVA_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# corva_tests(NAME LINKS libs...): one test program from tests/*.cpp,
# run through CTest with the offscreen Qt platform and the template database.
function(corva_tests name)
  if(NOT CORVA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} CorvaTesting GTest::gtest GTest::gmock)
  corva_warnings(${name})
  # Test programs are compiled for build speed: no optimisation, no debug information
  # (CORVA_TEST_FLAGS overrides, e.g. "-O0 -g" to debug a test).
  separate_arguments(test_flags UNIX_COMMAND "${CORVA_TEST_FLAGS}")
  target_compile_options(${name} PRIVATE ${test_flags})
  if(CORVA_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QtCore/QString> <QtCore/QVariant>)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE POST_BUILD
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      FIXTURES_REQUIRED corva_template_db
      TIMEOUT 300)
endfunction()

# The table descriptions and hand-written scripts of database/.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CORVA_SCHEMA_GEN ${CMAKE_SOURCE_DIR}/scripts/gen-schema.py)
file(GLOB CORVA_SCHEMA_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/database/*.tables)
file(GLOB CORVA_SCHEMA_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/database/*.sql)
list(SORT CORVA_SCHEMA_TABLES)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CORVA_SCHEMA_TABLES} ${CORVA_SCHEMA_GEN})

# The scripts a new database is made from, beside the binaries (share/corvaBiz/database).
set(CORVA_SCHEMA_DIR ${CMAKE_BINARY_DIR}/share/corvaBiz/database)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/schema.stamp
  COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} sql ${CORVA_SCHEMA_DIR}
          ${CORVA_SCHEMA_TABLES} ${CORVA_SCHEMA_SCRIPTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/schema.stamp
  DEPENDS ${CORVA_SCHEMA_TABLES} ${CORVA_SCHEMA_SCRIPTS} ${CORVA_SCHEMA_GEN}
  COMMENT "Database scripts")
add_custom_target(corva_schema ALL DEPENDS ${CMAKE_BINARY_DIR}/schema.stamp)

# corva_schema_classes(OUTVAR LIBRARY): the recordset classes that the table
# descriptions assign to LIBRARY, generated into the build tree (generated/LIBRARY/).
function(corva_schema_classes outvar library)
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} list ${library} ${CORVA_SCHEMA_TABLES}
    OUTPUT_VARIABLE names OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The table descriptions could not be read")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/generated/${library})
  set(files "")
  foreach(n IN LISTS names)
    list(APPEND files ${dir}/${n})
  endforeach()
  if(files)
    add_custom_command(OUTPUT ${files}
      COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} classes ${library} ${dir} ${CORVA_SCHEMA_TABLES}
      DEPENDS ${CORVA_SCHEMA_TABLES} ${CORVA_SCHEMA_GEN}
      COMMENT "Recordset classes of ${library}")
  endif()
  set(${outvar} ${files} PARENT_SCOPE)
endfunction()

# The update package "pch": the patch scripts of database/patches, packed at build time and
# shipped read-only beside the schema scripts (share/corvaBiz/pch).
file(GLOB CORVA_PATCH_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/database/patches/*.sql)
set(CORVA_PATCH_PACKAGE ${CMAKE_BINARY_DIR}/share/corvaBiz/pch)
add_custom_command(OUTPUT ${CORVA_PATCH_PACKAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/corvaBiz
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/make-pch.py ${CORVA_PATCH_PACKAGE}
          ${CMAKE_SOURCE_DIR}/database/patches
  DEPENDS ${CORVA_PATCH_SCRIPTS} ${CMAKE_SOURCE_DIR}/scripts/make-pch.py
  COMMENT "Patch package")
add_custom_target(corva_patch_package ALL DEPENDS ${CORVA_PATCH_PACKAGE})
