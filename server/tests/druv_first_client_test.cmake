# The first clients after a user's start and close, in a new prefix that the runner makes for
# the run (so one test for the whole program: each run makes a prefix, some ten seconds).
add_executable(druv_first_client_test druv_first_client_test.cpp)
target_link_libraries(druv_first_client_test PRIVATE druv_process ole32 oleaut32 uuid testsupport GTest::gtest_main)
add_dependencies(druv_first_client_test DRUV)
add_test(NAME DruvFirstClient COMMAND druv_first_client_test)
set_tests_properties(DruvFirstClient PROPERTIES
  ENVIRONMENT "WINE_TEST_DISPLAY=1;WINE_TEST_NEW_PREFIX=1;WINE_TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}"
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  RESOURCE_LOCK "wine_desktop;druv_registration" RUN_SERIAL TRUE TIMEOUT 240)
