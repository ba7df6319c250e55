# The test run's fixture (cmake -P): a fresh test folder whose template database is the
# build's empty database, the one a first start copies (made by the same builder from the same
# scripts), so no test process waits while a template is made.
# In: TEST_DIR, COPY_DIR (the private copies' folder, may be empty), EMPTY_DB.
file(REMOVE_RECURSE ${TEST_DIR})
if(COPY_DIR)
  file(REMOVE_RECURSE ${COPY_DIR})
endif()
file(MAKE_DIRECTORY ${TEST_DIR})
if(EXISTS ${EMPTY_DB})
  file(COPY_FILE ${EMPTY_DB} ${TEST_DIR}/template.fdb)
  file(CHMOD ${TEST_DIR}/template.fdb PERMISSIONS OWNER_READ OWNER_WRITE)
endif()
