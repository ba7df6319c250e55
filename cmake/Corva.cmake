# Build helpers shared by every library of corvaBiz.

# Folders under which includes name a library's folder ("dblib/Decimal.h"), in one list with
# the modules' boundary check.
include(${CMAKE_CURRENT_LIST_DIR}/CorvaIncludeRoots.cmake)
corva_include_roots(CORVA_INCLUDE_ROOTS ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})

# The linker: gold (in binutils, beside the default one) links the libraries and programs in a
# third to a sixth of the default linker's time. -DCORVA_LINKER= keeps the compiler's default.
set(CORVA_LINKER "gold" CACHE STRING "The linker the compiler runs (-fuse-ld=...); empty: its default")
if(CORVA_LINKER)
  include(CheckLinkerFlag)
  string(MAKE_C_IDENTIFIER "CORVA_HAVE_LD_${CORVA_LINKER}" corva_have_linker)
  check_linker_flag(CXX "-fuse-ld=${CORVA_LINKER}" ${corva_have_linker})
  if(${corva_have_linker})
    add_link_options(-fuse-ld=${CORVA_LINKER})
  else()
    message(STATUS "Linker ${CORVA_LINKER} not found: the compiler's default links")
  endif()
endif()

# Precompiled headers: one per library and test program, made of the Qt and standard headers
# most of its sources include and the most used headers of the layers below it.
option(CORVA_PCH "Precompiled headers" ON)
set(CORVA_TEST_FLAGS "-O0 -g0" CACHE STRING "Compiler flags of the test programs")

set(CORVA_PCH_ENGINE
  <algorithm> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash>
  <QList> <QMap> <QObject> <QSqlDatabase> <QSqlError> <QSqlQuery> <QString> <QStringList>
  <QVariant>
  <platform/CDBException.h> <platform/CDatabase.h> <platform/MessageBox.h>)
set(CORVA_PCH_WIDGETS
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFormLayout>
  <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTimer>
  <QVBoxLayout> <QWidget>)
# Not <QTest>: it reads QT_TESTCASE_BUILDDIR, which each test program defines its own way.
set(CORVA_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)

# corva_pch(TARGET [TESTS] [headers...]): the precompiled header of TARGET: the engine's
# headers, the widgets' when TARGET links them, the tests' for a test program, and the
# headers given. Targets of one kind (engine or widgets, library or test program: the same
# compiler flags) share one header; a target that adds headers has its own.
function(corva_pch target)
  if(NOT CORVA_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${CORVA_PCH_ENGINE})
  set(kind engine)
  corva_link_closure(${target} closure)
  if(Qt6::Widgets IN_LIST closure)
    list(APPEND headers ${CORVA_PCH_WIDGETS})
    set(kind widgets)
  endif()
  get_target_property(type ${target} TYPE)
  if(ARG_TESTS)
    list(APPEND headers ${CORVA_PCH_TESTS})
    string(APPEND kind _tests)
  elseif(type STREQUAL "EXECUTABLE")
    string(APPEND kind _programs)
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    target_precompile_headers(${target} PRIVATE ${headers} ${ARG_UNPARSED_ARGUMENTS})
    return()
  endif()
  # The header of each kind is made by a target of its own, with only the definitions every
  # target of that kind has (GCC takes a header only where each macro it was made with is
  # defined alike).
  set(anchor CorvaPch_${kind})
  if(NOT TARGET ${anchor})
    add_library(${anchor} OBJECT ${CMAKE_SOURCE_DIR}/cmake/PchAnchor.cpp)
    target_include_directories(${anchor} PRIVATE ${CORVA_INCLUDE_ROOTS})
    target_link_libraries(${anchor} PRIVATE Qt6::Core Qt6::Gui Qt6::Sql)
    if(kind MATCHES "^widgets")
      target_link_libraries(${anchor} PRIVATE Qt6::Widgets)
    endif()
    if(ARG_TESTS)
      # Compiled as the test programs are: position-independent executables.
      target_link_libraries(${anchor} PRIVATE GTest::gtest)
      set_target_properties(${anchor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      separate_arguments(test_flags UNIX_COMMAND "${CORVA_TEST_FLAGS}")
      target_compile_options(${anchor} PRIVATE -fPIE ${test_flags})
    elseif(kind MATCHES "_programs$")
      # Compiled as the programs are (the benchmarks): position-independent executables.
      set_target_properties(${anchor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
      target_compile_options(${anchor} PRIVATE -fPIE)
    endif()
    corva_warnings(${anchor})
    target_precompile_headers(${anchor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${anchor})
endfunction()

function(corva_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(CMAKE_UNITY_BUILD)
    # In a unity batch every source is an included file, where GCC takes a class of the
    # source that holds a type of its anonymous namespace for one of a header.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
  if(CORVA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# corva_library(NAME [SHARED|STATIC] LINKS libs... [SOURCES files...] [PCH headers...])
# Sources are the .cpp/.h files beside this CMakeLists.txt (tests/ excluded), compiled in
# the target's unity batches (corva_unity_groups). PCH: headers the library's precompiled header adds.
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
  if(NOT ARG_STATIC)
    # Every symbol a library uses comes from what it links: a library of the engine that
    # called into widgets without linking them fails here, not in a program.
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    # A library's calls to its own functions are bound when it is linked: no other library
    # defines them, and each left to the loader was looked up, at its first call, through
    # every library of the process (a tenth of a program's start).
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
  corva_warnings(${name})
  corva_unity_groups(${name})
  corva_pch(${name} ${ARG_PCH})
endfunction()

# Unity batches (CMAKE_UNITY_BUILD, on unless -DCMAKE_UNITY_BUILD=OFF): the sources of a
# target are compiled together, in batches of at most CORVA_UNITY_FILES (a test program's
# CORVA_UNITY_TEST_FILES) of even size; the generated recordset classes in batches of
# CORVA_UNITY_BATCH (CORVA_UNITY_SCHEMA=OFF: one by one). A source in a batch shares its
# translation unit with the others: names in anonymous namespaces, static functions, macros and
# using-directives must not clash within the target. Every batch compiles again the headers and
# templates its sources share, a batch of one source a third as long as one of sixteen: batches
# do not stop at a folder. A test program's batches are larger: most of an unoptimised test
# batch's time goes to GoogleTest's and the fixtures' templates, made once a batch.
option(CORVA_UNITY_SCHEMA "Compile the generated recordset classes in unity batches" ON)
set(CORVA_UNITY_BATCH 40 CACHE STRING "Generated recordset classes per unity batch")
set(CORVA_UNITY_FILES 32 CACHE STRING "Hand-written sources per unity batch of a library or program")
set(CORVA_UNITY_TEST_FILES 64 CACHE STRING "Sources per unity batch of a test program")
# corva_unity_groups(TARGET [batch size]): the batches of TARGET's sources.
function(corva_unity_groups target)
  set(size ${CORVA_UNITY_FILES})
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  get_target_property(srcs ${target} SOURCES)
  set(keys "")
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_source_file_property(group ${path} UNITY_GROUP)
    if(group)
      continue()
    endif()
    set(key sources)
    # The Firebird client's header defines SQL_* macros that clash with platform/SqlTypes.h:
    # its sources are batched apart.
    if(EXISTS ${path})
      file(STRINGS ${path} ibase REGEX "^#include <ibase.h>")
      if(ibase)
        string(APPEND key "_ibase")
      endif()
    endif()
    if(NOT key IN_LIST keys)
      list(APPEND keys ${key})
      set(paths_${key} "")
    endif()
    list(APPEND paths_${key} ${path})
  endforeach()
  foreach(key IN LISTS keys)
    list(SORT paths_${key})
    list(LENGTH paths_${key} n)
    math(EXPR batches "(${n} + ${size} - 1) / ${size}")
    set(i 0)
    foreach(path IN LISTS paths_${key})
      math(EXPR batch "${i} * ${batches} / ${n}")
      math(EXPR i "${i} + 1")
      set_source_files_properties(${path} PROPERTIES UNITY_GROUP "${target}_${key}_${batch}")
    endforeach()
  endforeach()
endfunction()

# corva_test_flags(TARGET): a test program, or a plug-in or child process only the tests run, is
# compiled for build speed: no optimisation, no debug information (CORVA_TEST_FLAGS overrides,
# e.g. "-O0 -g" to debug a test).
function(corva_test_flags target)
  separate_arguments(test_flags UNIX_COMMAND "${CORVA_TEST_FLAGS}")
  target_compile_options(${target} PRIVATE ${test_flags})
endfunction()

# corva_tests(NAME [ENGINE] LINKS libs... [PER_CASE suites...]): one test program from tests/*.cpp,
# run through CTest with the offscreen Qt platform and the template database. ENGINE: the
# test program of an engine library, whose main has no widgets (it links none).
function(corva_tests name)
  if(NOT CORVA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "ENGINE" "" "LINKS;SOURCES;PER_CASE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  add_executable(${name} ${srcs} ${ARG_SOURCES})
  corva_unity_groups(${name} ${CORVA_UNITY_TEST_FILES})
  if(ARG_ENGINE)
    set(test_main CorvaEngineTestMain)
    list(APPEND CORVA_ENGINE_TARGETS ${name})
    set(CORVA_ENGINE_TARGETS ${CORVA_ENGINE_TARGETS} CACHE INTERNAL "")
  else()
    set(test_main CorvaTestMain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} ${test_main} CorvaTesting GTest::gtest GTest::gmock)
  corva_warnings(${name})
  corva_test_flags(${name})
  corva_pch(${name} TESTS)
  corva_discover_tests(${name} TIMEOUT 600 PER_CASE ${ARG_PER_CASE})
endfunction()

# corva_discover_tests(TARGET TIMEOUT seconds [PER_CASE suite-patterns...]): the CTest tests
# of a GoogleTest program, listed after each build. Each case works on its own copy of the
# template database whatever the grouping, CORVA_CTEST_BY: "balanced" (the default) the
# program's suites packed into tests of about CORVA_CTEST_TARGET_MS by their measured times
# (cmake/test-costs.txt, written by scripts/test-costs), a case of a third of that or more in a
# test of its own, so that the longest start first and none holds the run up; "program" one test per program, its cases in one process; "suite" one
# test per suite ("Suite"); "case" one test per case ("Suite.Case"). Suites matching PER_CASE
# (regular expressions) run case by case.
set(CORVA_CTEST_BY "balanced" CACHE STRING "One CTest test per balanced part, test program, GoogleTest suite or case")
set_property(CACHE CORVA_CTEST_BY PROPERTY STRINGS balanced program suite case)
set(CORVA_CTEST_TARGET_MS 15000 CACHE STRING "Measured milliseconds of one balanced CTest test")
set(CORVA_TEST_COSTS ${CMAKE_SOURCE_DIR}/cmake/test-costs.txt)
# CTest's processors to a core: scripts/test runs this many times as many as the machine has
# cores, and a test takes those of the quarters of a core its cases were measured to keep busy
# (cmake/CorvaSuites.cmake), a whole core's when it computes all its time or was not measured.
set(CORVA_CTEST_SLOTS 4)
function(corva_discover_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "PER_CASE" ${ARGN})
  string(JOIN "|" per_case ${ARG_PER_CASE})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D TEST_NAME=${target}
            -D OUT=${out} -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -D TIMEOUT=${ARG_TIMEOUT}
            -D MODE=${CORVA_CTEST_BY} "-D PER_CASE=${per_case}" -D COSTS=${CORVA_TEST_COSTS}
            -D TARGET_MS=${CORVA_CTEST_TARGET_MS} -D SLOTS=${CORVA_CTEST_SLOTS}
            -P ${CMAKE_SOURCE_DIR}/cmake/CorvaSuites.cmake
    BYPRODUCTS ${out}
    VERBATIM)
  # Costs measured again (scripts/test-costs) or a new packing pack the tests again at the next
  # build: the program is linked again, and its tests listed after.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CORVA_TEST_COSTS}
                                                             ${CMAKE_SOURCE_DIR}/cmake/CorvaSuites.cmake)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS \"${out}\")\n  include(\"${out}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# The table descriptions and hand-written scripts of database/ (format: database/README.md).
# Scripts run in name order; the generator makes NN-area.sql from NN-area.tables and copies
# the hand-written NN-name.sql.
# Debian's interpreter where the machine has it (scripts/install-deps installs it), before one an
# interpreter manager's shim puts first on the PATH: the shim starts several shells each run.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CORVA_SCHEMA_GEN ${CMAKE_SOURCE_DIR}/scripts/gen-schema.py)

# corva_schema_files(PREFIX FOLDER): PREFIX_TABLES, PREFIX_SCRIPTS and PREFIX_BODIES (the
# procedure and trigger bodies the descriptions read from files below FOLDER).
macro(corva_schema_files prefix folder)
  file(GLOB ${prefix}_TABLES CONFIGURE_DEPENDS ${folder}/*.tables)
  file(GLOB ${prefix}_SCRIPTS CONFIGURE_DEPENDS ${folder}/*.sql)
  file(GLOB_RECURSE ${prefix}_BODIES CONFIGURE_DEPENDS ${folder}/*/*.sql)
  list(SORT ${prefix}_TABLES)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${${prefix}_TABLES} ${CORVA_SCHEMA_GEN})
endmacro()

# corva_schema_scripts(TARGET OUTDIR TABLES... SCRIPTS... BODIES...): a target that writes
# the scripts a new database is made from into OUTDIR, and the list of what they make into
# OUTDIR.manifest (for the tests).
function(corva_schema_scripts target outdir)
  cmake_parse_arguments(ARG "" "" "TABLES;SCRIPTS;BODIES" ${ARGN})
  set(stamp ${CMAKE_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} sql ${outdir} --manifest ${outdir}.manifest
            ${ARG_TABLES} ${ARG_SCRIPTS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARG_TABLES} ${ARG_SCRIPTS} ${ARG_BODIES} ${CORVA_SCHEMA_GEN}
    COMMENT "Database scripts (${target})")
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()

corva_schema_files(CORVA_SCHEMA ${CMAKE_SOURCE_DIR}/database)
# The scripts a new database is made from, beside the binaries (share/corvaBiz/database).
set(CORVA_SCHEMA_DIR ${CMAKE_BINARY_DIR}/share/corvaBiz/database)
corva_schema_scripts(corva_schema ${CORVA_SCHEMA_DIR}
  TABLES ${CORVA_SCHEMA_TABLES} SCRIPTS ${CORVA_SCHEMA_SCRIPTS} BODIES ${CORVA_SCHEMA_BODIES})

# corva_schema_classes(OUTVAR LIBRARY [TABLES files...]): the recordset classes that the
# table descriptions (database/*.tables unless TABLES is given) assign to LIBRARY,
# generated into the build tree (generated/LIBRARY/, included as "LIBRARY/CName.h") and
# grouped for unity builds. Pass OUTVAR's files as SOURCES of corva_library.
function(corva_schema_classes outvar library)
  cmake_parse_arguments(ARG "" "" "TABLES" ${ARGN})
  set(tables ${CORVA_SCHEMA_TABLES})
  if(ARG_TABLES)
    set(tables ${ARG_TABLES})
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} list ${library} ${tables}
    OUTPUT_VARIABLE names ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The table descriptions are not valid:\n${errors}")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/generated/${library})
  set(files "")
  set(count 0)
  foreach(n IN LISTS names)
    list(APPEND files ${dir}/${n})
    if(n MATCHES "\\.cpp$")
      math(EXPR group "${count} / ${CORVA_UNITY_BATCH}")
      if(CORVA_UNITY_SCHEMA)
        set_source_files_properties(${dir}/${n} PROPERTIES UNITY_GROUP "${library}_schema_${group}")
      else()
        set_source_files_properties(${dir}/${n} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(files)
    add_custom_command(OUTPUT ${files}
      COMMAND ${Python3_EXECUTABLE} ${CORVA_SCHEMA_GEN} classes ${library} ${dir} ${tables}
      DEPENDS ${tables} ${CORVA_SCHEMA_GEN}
      COMMENT "Recordset classes of ${library}")
  endif()
  set(${outvar} ${files} PARENT_SCOPE)
endfunction()

# corva_engine(targets...): marks targets of the engine, which link no widgets (Qt Core, Gui
# and Sql only). corva_check_engine, at the end of the configuration, keeps it so.
function(corva_engine)
  set(CORVA_ENGINE_TARGETS ${CORVA_ENGINE_TARGETS} ${ARGN} CACHE INTERNAL "")
endfunction()

# The libraries and targets a target links, directly or through others.
function(corva_link_closure target outvar)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(TARGET ${t})
      get_target_property(aliased ${t} ALIASED_TARGET)
      if(aliased)
        list(APPEND todo ${aliased})
      endif()
      foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(libs ${t} ${prop})
        if(libs)
          foreach(l IN LISTS libs)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
            if(NOT l MATCHES "^\\$<")
              list(APPEND todo ${l})
            endif()
          endforeach()
        endif()
      endforeach()
    endif()
  endwhile()
  set(${outvar} ${seen} PARENT_SCOPE)
endfunction()

# corva_moc_settings(): for every target that runs moc (AUTOMOC), once all are defined:
# - moc runs through cmake/moc.sh.in, without the compiler's own include folders
#   (CORVA_MOC_SYSTEM_HEADERS=ON: with them, as CMake passes them);
# - a program's file that compiles the moc output no source includes takes no precompiled
#   header: a test program's is empty (its sources include their moc output), and the header
#   alone costs more than a second (the templates it leaves pending are instantiated in every
#   file that takes it); a moc output includes what it needs. A library's is the moc output
#   of its classes, which the header speeds up.
option(CORVA_MOC_SYSTEM_HEADERS "moc reads the compiler's own include folders too" OFF)
function(corva_moc_settings)
  set(wrapper "")
  get_target_property(corva_moc Qt6::moc LOCATION)
  if(NOT CORVA_MOC_SYSTEM_HEADERS AND corva_moc AND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    set(corva_moc_skipped "")
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
      if(dir MATCHES "[\"'*?| ]")
        set(corva_moc_skipped "")
        break()
      endif()
      list(APPEND corva_moc_skipped "-I${dir}")
    endforeach()
    if(corva_moc_skipped)
      list(JOIN corva_moc_skipped "|" corva_moc_skipped)
      set(wrapper ${CMAKE_BINARY_DIR}/moc.sh)
      configure_file(${CMAKE_SOURCE_DIR}/cmake/moc.sh.in ${wrapper} @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(automoc ${t} AUTOMOC)
      if(NOT automoc)
        continue()
      endif()
      if(wrapper)
        set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      get_target_property(bindir ${t} BINARY_DIR)
      set_source_files_properties(${bindir}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
  endwhile()
endfunction()

function(corva_check_engine)
  set(forbidden Qt6::Widgets Qt6::PrintSupport Qt::Widgets Qt::PrintSupport DorvoPlatformWidgets)
  foreach(t IN LISTS CORVA_ENGINE_TARGETS)
    if(NOT TARGET ${t})
      continue()
    endif()
    corva_link_closure(${t} closure)
    foreach(f IN LISTS forbidden)
      if(f IN_LIST closure)
        message(FATAL_ERROR "${t} is part of the engine and must not link ${f} (only Qt Core, Gui and Sql)")
      endif()
    endforeach()
  endforeach()
endfunction()

# The generator's own tests: golden output and validation messages.
if(CORVA_TESTS)
  add_test(NAME schema_generator
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/test_gen_schema.py)
  # A whole core's share of CTest's processors, as a test program that computes all its time.
  set_tests_properties(schema_generator PROPERTIES PROCESSORS ${CORVA_CTEST_SLOTS})
endif()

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
