# runvale_add_test(NAME <name> LABEL unit|gui|e2e [DISPLAY] [COST <seconds>] [SHARDS <n>]
#                  SOURCES ... [LIBS ...] [ENVIRONMENT <name>=<value> ...])
# One test executable per tested folder; ctest runs it as one test with its
# label. Each test gets its own registry database and temporary folder through
# the test support fixture, so tests never share state. Nor do they share a
# display: tests move the pointer, press keys and own the clipboard, and any
# window another test showed could stand under the pointer or take the keys.
# So every test that starts wxWidgets (links rv_wxtestsupport, or says
# DISPLAY) runs on a virtual display of its own, and under ctest -j they run
# side by side. A program whose cases mostly wait on windows and hosts runs
# as SHARDS ctest tests, each with its share of the cases (GoogleTest's
# sharding), named <name>_<k>of<n>, so its waits overlap.
set(RUNVALE_OWN_DISPLAY ${PROJECT_SOURCE_DIR}/tests/support/OwnDisplay.sh)

# A test that shares the one display scripts/test runs ctest under holds the
# lock `xdisplay` instead; those run one after another, so they start first
# and the others run beside them.
set(RUNVALE_DISPLAY_COST 1000)

function(runvale_add_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;LABEL;COST;SHARDS" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE rv_testsupport ${T_LIBS} GTest::gtest GTest::gmock)
  set(command $<TARGET_FILE:${T_NAME}>)
  if(rv_wxtestsupport IN_LIST T_LIBS OR T_DISPLAY)
    set(command bash ${RUNVALE_OWN_DISPLAY} ${command})
  endif()
  set(environment "TZ=UTC;RUNVALE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;RUNVALE_CORPUS=${PROJECT_SOURCE_DIR}/../shared/corpus"
    ${T_ENVIRONMENT})
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  foreach(shard RANGE 1 ${T_SHARDS})
    set(test ${T_NAME})
    set(shard_environment ${environment})
    if(T_SHARDS GREATER 1)
      set(test ${T_NAME}_${shard}of${T_SHARDS})
      math(EXPR index "${shard} - 1")
      list(APPEND shard_environment GTEST_TOTAL_SHARDS=${T_SHARDS} GTEST_SHARD_INDEX=${index})
    endif()
    add_test(NAME ${test} COMMAND ${command})
    set_tests_properties(${test} PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${shard_environment}")
    # A fresh build folder has no record of how long each test took, and
    # ctest would start the tests by number: the long ones say about how long
    # they take, so they start first and none is left to run alone at the end.
    if(T_COST)
      math(EXPR cost "${T_COST} / ${T_SHARDS}")
      set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()
