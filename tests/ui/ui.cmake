include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

gl_add_window_test(ui_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_test.cc
  LIBS gl_ui)
