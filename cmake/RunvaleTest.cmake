# runvale_add_test(NAME <name> LABEL unit|gui|e2e SOURCES ... [LIBS ...])
# One test executable per tested folder; ctest runs it as one test with its
# label. Each test gets its own registry database and temporary folder through
# the test support fixture, so tests never share state. What they cannot have
# apart is the display: tests move the pointer, press keys and own the
# clipboard, and any window another test shows can stand under the pointer
# or take the keys. So every test that starts wxWidgets (links
# rv_wxtestsupport) takes the lock `xdisplay`, and under ctest -j they use
# the one Xvfb in turn.
#
# GoogleTest's header, which every test source includes, is compiled once: the
# first test program precompiles it and the others reuse that. Programs that
# link a library with a user interface compile with wxWidgets' flags, so they
# compile it as written.
function(runvale_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE rv_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  set(wx_libs rv_wxtestsupport rv_wx rv_ui rv_shell rv_pages rv_jobsui)
  set(uses_wx FALSE)
  foreach(lib IN LISTS wx_libs)
    if(lib IN_LIST T_LIBS)
      set(uses_wx TRUE)
    endif()
  endforeach()
  if(NOT uses_wx)
    get_property(pch_owner GLOBAL PROPERTY RUNVALE_TEST_PCH)
    if(pch_owner)
      target_precompile_headers(${T_NAME} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${T_NAME} PRIVATE <gtest/gtest.h>)
      set_property(GLOBAL PROPERTY RUNVALE_TEST_PCH ${T_NAME})
    endif()
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS ${T_LABEL}
    ENVIRONMENT "TZ=UTC;RUNVALE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;RUNVALE_CORPUS=${PROJECT_SOURCE_DIR}/../shared/corpus")
  if(rv_wxtestsupport IN_LIST T_LIBS)
    set_tests_properties(${T_NAME} PROPERTIES RESOURCE_LOCK xdisplay)
  endif()
endfunction()
