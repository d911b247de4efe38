include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

# The window layer's own promises, each on a small window of its widgets.
gl_add_window_test(ui_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_test.cc ${CMAKE_CURRENT_LIST_DIR}/windows_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/messages_test.cc ${CMAKE_CURRENT_LIST_DIR}/form_test.cc
  LIBS gl_ui gl_common)
