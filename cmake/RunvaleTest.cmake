# runvale_add_test(NAME <name> LABEL unit|gui|e2e SOURCES ... [LIBS ...]
#                  [RESOURCE_LOCK <resource>...])
# One test executable per tested folder; ctest runs it as one test with its
# label. Each test gets its own registry database and temporary folder through
# the test support fixture, so tests never share state. What they cannot have
# apart is the display: gui tests that move the pointer, press keys or own
# the clipboard take the lock `xdisplay`, so under ctest -j no two of them
# share the one Xvfb at once.
function(runvale_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;RESOURCE_LOCK" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE rv_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS ${T_LABEL}
    ENVIRONMENT "TZ=UTC;RUNVALE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;RUNVALE_CORPUS=${PROJECT_SOURCE_DIR}/../shared/corpus")
  if(T_RESOURCE_LOCK)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
endfunction()
