# Run after a test program is built (cmake -P): lists its GoogleTest cases and writes the
# CTest file of the program. MODE program: one test that runs the program's cases in one
# process; MODE suite: one test per suite; either way each case works on its own copy of the
# template database, and the suites named in PER_CASE run case by case. MODE case: one test
# per case.
# In: TEST_EXECUTABLE, TEST_NAME, OUT, WORKING_DIRECTORY, TIMEOUT (seconds per case), MODE,
# PER_CASE (a regular expression of suite names).
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TEST_EXECUTABLE} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${errors}")
endif()

# Names hold neither brackets nor semicolons; the parameter values shown after them may.
string(REGEX REPLACE "[][;]" " " listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ #]+)")
    if(suite STREQUAL "")
      continue()
    endif()
    list(APPEND cases_${suite_id} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" suite_id)
    if(NOT DEFINED cases_${suite_id})
      list(APPEND suites "${suite}")
      set(cases_${suite_id} "")
    endif()
  endif()
endforeach()

set(script "# Generated from ${TEST_EXECUTABLE} --gtest_list_tests\n")
if(MODE STREQUAL "case")
  set(PER_CASE ".*")
endif()
set(total 0)
set(shared 0)
set(apart "")
foreach(suite IN LISTS suites)
  string(MAKE_C_IDENTIFIER "${suite}" suite_id)
  list(LENGTH cases_${suite_id} n)
  math(EXPR total "${total} + ${n}")
  # A suite whose cases cannot share a process, or are slow enough to be worth running side
  # by side, runs case by case; its cases start first (a suite's cost is its number of cases).
  if(NOT PER_CASE STREQUAL "" AND suite MATCHES "^(${PER_CASE})$")
    list(APPEND apart "${suite}.*")
    foreach(c IN LISTS cases_${suite_id})
      string(APPEND script
        "add_test([==[${suite}.${c}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.${c}]==])\n"
        "set_tests_properties([==[${suite}.${c}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
        " FIXTURES_REQUIRED corva_template_db TIMEOUT ${TIMEOUT} COST 100)\n")
    endforeach()
  elseif(MODE STREQUAL "program")
    math(EXPR shared "${shared} + ${n}")
  else()
    math(EXPR timeout "${TIMEOUT} * ${n}")
    string(APPEND script
      "# ${n} cases\n"
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
      " FIXTURES_REQUIRED corva_template_db TIMEOUT ${timeout} COST ${n})\n")
  endif()
endforeach()
if(shared GREATER 0)
  # Every case but those run apart.
  set(filter "*")
  if(apart)
    string(JOIN ":" filter ${apart})
    set(filter "-${filter}")
  endif()
  math(EXPR timeout "${TIMEOUT} * ${shared}")
  string(APPEND script
    "# ${shared} cases\n"
    "add_test([==[${TEST_NAME}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${TEST_NAME}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " FIXTURES_REQUIRED corva_template_db TIMEOUT ${timeout} COST ${shared})\n")
endif()
string(APPEND script "# total: ${total} cases\n")
file(WRITE ${OUT} "${script}")
