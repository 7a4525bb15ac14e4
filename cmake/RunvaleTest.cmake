# runvale_add_test(NAME <name> LABEL unit|gui|e2e SOURCES ... [LIBS ...])
# One test executable per tested folder; ctest runs it as one test with its
# label. Each test gets its own registry database and temporary folder through
# the test support fixture, so tests never share state. What they cannot have
# apart is the display: tests move the pointer, press keys and own the
# clipboard, and any window another test shows can stand under the pointer
# or take the keys. So every test that starts wxWidgets (links
# rv_wxtestsupport) takes the lock `xdisplay`, and under ctest -j they use
# the one Xvfb in turn.

# The tests on the display run one after another, so they are the suite's
# longest chain: ctest starts them first, and the others run beside them
# instead of leaving the display's chain to run alone at the end.
set(RUNVALE_DISPLAY_COST 1000)

function(runvale_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE rv_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS ${T_LABEL}
    ENVIRONMENT "TZ=UTC;RUNVALE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;RUNVALE_CORPUS=${PROJECT_SOURCE_DIR}/../shared/corpus")
  if(rv_wxtestsupport IN_LIST T_LIBS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK xdisplay COST ${RUNVALE_DISPLAY_COST})
  endif()
endfunction()
