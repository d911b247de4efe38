include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

# The window layer's own promises, each on a small window of its widgets.
gl_add_window_test(ui_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/widgets_test.cc ${CMAKE_CURRENT_LIST_DIR}/windows_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/messages_test.cc ${CMAKE_CURRENT_LIST_DIR}/form_test.cc
          ${CMAKE_CURRENT_LIST_DIR}/focus_test.cc
  LIBS gl_ui gl_frontend gl_common)

# The end of windows and the input method, in a program of its own: it
# counts every input method it opens. It opens the X library's own input
# method, as a desktop with no input-method server does, in a UTF-8 locale.
gl_add_window_test(ui_input_method_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/input_method_test.cc
  LIBS gl_ui gl_common)
set_property(TEST ui_input_method_test APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
set_property(TEST ui_input_method_test PROPERTY ENVIRONMENT_MODIFICATION XMODIFIERS=unset:)

# A small program on the layer for the end-to-end session of the layer.
add_executable(ui_probe ${CMAKE_CURRENT_LIST_DIR}/probe_main.cc)
target_link_libraries(ui_probe PRIVATE gl_ui gl_frontend gl_common)
gl_test_target(ui_probe)
