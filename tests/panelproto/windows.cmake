include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

gl_add_window_test(protowindows_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/windows_test.cc
  LIBS gl_panelproto)
