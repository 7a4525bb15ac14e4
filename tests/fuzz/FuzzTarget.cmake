# What every fuzz target's own configure needs: clang with libFuzzer and
# the sanitizers, kept out of the project's build, and the project's roots.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz target needs clang (CXX=clang++-14)")
endif()
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
add_compile_options(-Wall -Wextra -g -O1 -fno-omit-frame-pointer
                    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

set(RUNVALE_ROOT ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${RUNVALE_ROOT}/cmake/RunvaleIncludeRoot.cmake)
add_subdirectory(${RUNVALE_ROOT}/platform/base ${CMAKE_CURRENT_BINARY_DIR}/base)
