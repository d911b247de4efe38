# Tests of ledgerdesk's minimal main window: its table of the core's items.
gl_add_test(desk_linux_unit0_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit0_test.cc ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc
  LIBS gl_desk)
target_compile_definitions(desk_linux_unit0_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
