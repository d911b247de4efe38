include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

# The window layer's own promises, each on a small window of its widgets.
gl_add_window_test(ui_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_test.cc ${CMAKE_CURRENT_LIST_DIR}/windows_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/messages_test.cc ${CMAKE_CURRENT_LIST_DIR}/form_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/focus_test.cc
  LIBS gl_ui gl_common)

# A small program on the layer for the end-to-end session of the layer.
add_executable(ui_probe ${CMAKE_CURRENT_LIST_DIR}/probe_main.cc)
target_link_libraries(ui_probe PRIVATE gl_ui gl_common)
gl_test_target(ui_probe)
