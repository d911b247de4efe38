# Tests of ledgerdesk's minimal main window: its table of the core's items,
# the command line that chooses it, and the window itself in the window test
# kit on a screen narrower than its place.
include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

gl_add_test(desk_linux_unit0_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit0_test.cc ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cc
    ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc
  LIBS gl_desk)
target_compile_definitions(desk_linux_unit0_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

gl_add_window_test(desk_linux_window_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu1_test.cc ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc
  LIBS gl_desk
  SCREEN 1024x768)
target_compile_definitions(desk_linux_window_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
