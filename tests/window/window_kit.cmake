# The window test kit and
#   gl_add_window_test(NAME SOURCES ... LIBS ... [SCREEN WxH])
# a GoogleTest program whose tests all run on one private Xvfb display of
# the given size (1024x768 unless said), started once for the program: the
# program is one CTest case, so the display is not started again per case.
# Screenshots the tests take go to artifacts/NAME in the build folder.
include_guard(GLOBAL)

find_program(GL_XVFB Xvfb REQUIRED)

add_library(gl_windowkit STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_kit.cc
  ${CMAKE_CURRENT_LIST_DIR}/clipboard.cc
  ${CMAKE_CURRENT_LIST_DIR}/screen_png.cc
  ${CMAKE_CURRENT_LIST_DIR}/window_titles.cc
  ${CMAKE_CURRENT_LIST_DIR}/private_display.cc)
find_package(ZLIB REQUIRED)
target_link_libraries(gl_windowkit PUBLIC gl_fltk GTest::gtest PRIVATE ZLIB::ZLIB)

function(gl_add_window_test name)
  cmake_parse_arguments(T "" "SCREEN" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SCREEN)
    set(T_SCREEN 1024x768)
  endif()
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/window/window_main.cc)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gl_windowkit GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE GL_WINDOW_SCREEN="${T_SCREEN}x24")
  gl_test_target(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS window
    ENVIRONMENT "GL_ARTIFACTS=${CMAKE_BINARY_DIR}/artifacts/${name}")
endfunction()
