# cmake -DSOURCE_DIR=... -DBINARY_DIR=... [-DPLANT_MODULE=m -DPLANT_FILE=f] -P CheckModuleBoundaries.cmake:
# the configuration's boundary check (CorvaModuleBoundaries.cmake) on its own, for its test.
include(${CMAKE_CURRENT_LIST_DIR}/CorvaModuleBoundaries.cmake)
if(PLANT_FILE)
  corva_check_module_boundaries(${SOURCE_DIR} ${BINARY_DIR} EXTRA ${PLANT_MODULE} ${PLANT_FILE})
else()
  corva_check_module_boundaries(${SOURCE_DIR} ${BINARY_DIR})
endif()
message(STATUS "The modules include one another's interfaces only")
