# Helpers that keep each folder's CMakeLists.txt to a line or two.

# Adds every direct child of DIR that has a CMakeLists.txt.
function(trevolant_add_children dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# trevolant_library(NAME [DEPS targets...]): a static library of every .cpp below
# the calling folder. Headers are included as "platform/base/Log.h" etc.
function(trevolant_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose code is still headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set_property(GLOBAL APPEND PROPERTY TREVOLANT_LIBRARIES ${name})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE trevolant_warnings)
  set_property(GLOBAL APPEND PROPERTY TREVOLANT_LIBRARIES ${name})
endfunction()

# The programs the tests start keep their logs and caches in the build tree, not in
# the home folder of whoever runs the tests.
set(TREVOLANT_TEST_HOMES "XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-home/state;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache")

# trevolant_test_dir(NAME [DEPS targets...]): one GoogleTest program of every .cpp
# in the calling folder, registered with CTest test by test.
function(trevolant_test_dir name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} trevolant_test_support GTest::gtest_main GTest::gmock trevolant_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;${TREVOLANT_TEST_HOMES}")
endfunction()

# trevolant_gl_test(TARGET NAME): registers a drawing test program. CTest runs it
# under a virtual display (Xvfb, software GL) when xvfb-run exists; without it the
# program runs as it is and its drawing tests skip.
function(trevolant_gl_test target test_name)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    add_test(NAME ${test_name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:${target}>)
  else()
    add_test(NAME ${test_name} COMMAND ${target})
  endif()
  # Mesa's drivers keep allocations for the process's life; leak reports would be noise.
  set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;LP_NUM_THREADS=4;${TREVOLANT_TEST_HOMES}" TIMEOUT 600)
endfunction()
