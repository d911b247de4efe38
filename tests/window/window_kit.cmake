# The window test kit and gl_add_window_test(NAME SOURCES ... LIBS ...): a
# GoogleTest program whose tests run on a private Xvfb display.
include_guard(GLOBAL)

find_program(GL_XVFB Xvfb REQUIRED)

add_library(gl_windowkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_kit.cc
  ${CMAKE_CURRENT_LIST_DIR}/private_display.cc)
target_link_libraries(gl_windowkit PUBLIC gl_fltk GTest::gtest)

function(gl_add_window_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/window/window_main.cc)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gl_windowkit GTest::gmock GTest::gtest)
  gl_test_target(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 LABELS window)
endfunction()
