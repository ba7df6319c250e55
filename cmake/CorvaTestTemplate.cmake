# The test run's fixture (cmake -P): a fresh test folder whose template database is the
# build's empty database, the one a first start copies (made by the same builder from the same
# scripts), so no test process waits while a template is made.
# In: TEST_DIR, COPY_DIR (the private copies' folder, may be empty), EMPTY_DB.
file(REMOVE_RECURSE ${TEST_DIR})
# The folder in memory holds the copies and data folders of the test processes running, of this
# run and of another going on meanwhile (ctest -R): only what an earlier process left there
# (one killed), untouched for an hour, is removed.
if(COPY_DIR AND IS_DIRECTORY ${COPY_DIR})
  string(TIMESTAMP now "%s" UTC)
  file(GLOB left ${COPY_DIR}/*)
  foreach(entry IN LISTS left)
    file(TIMESTAMP ${entry} changed "%s" UTC)
    if(changed)
      math(EXPR age "${now} - ${changed}")
      if(age GREATER 3600)
        file(REMOVE_RECURSE ${entry})
      endif()
    endif()
  endforeach()
endif()
file(MAKE_DIRECTORY ${TEST_DIR})
if(EXISTS ${EMPTY_DB})
  file(COPY_FILE ${EMPTY_DB} ${TEST_DIR}/template.fdb)
  file(CHMOD ${TEST_DIR}/template.fdb PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
