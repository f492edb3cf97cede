# add_win_test(NAME SOURCES src... [LIBS lib...] [DISPLAY] [PROPERTIES prop value...])
# Builds a GoogleTest program for Windows and registers each of its tests with CTest;
# they run under Wine through the runner. DISPLAY gives the tests a virtual X display.
# PROPERTIES are further CTest properties of every test (e.g. RESOURCE_LOCK; DISPLAY tests already
# hold the lock wine_desktop, and a test keeps only the last RESOURCE_LOCK it is given).
function(add_win_test name)
  cmake_parse_arguments(T "DISPLAY" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gmock GTest::gtest_main)
  set(env "WINE_TEST_DIR=${CMAKE_CURRENT_BINARY_DIR}")
  # A second variable goes in a property of its own: a list inside PROPERTIES would be split.
  if(T_DISPLAY)
    # All window tests share one virtual display and one Wine desktop, where a window of one test
    # can take the activation and the focus from another: they run one at a time.
    list(APPEND T_PROPERTIES ENVIRONMENT_MODIFICATION "WINE_TEST_DISPLAY=set:1" RESOURCE_LOCK wine_desktop)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 ${T_PROPERTIES})
endfunction()

# add_benchmark(NAME SOURCES src... [LIBS lib...]): a plain program, built but never run by CTest.
function(add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
endfunction()
