# Tests of ledgerdesk: its start and bridge, and its forms in the window
# test kit on a private display.
include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

set(GL_DESK_TEST_UTIL ${CMAKE_CURRENT_LIST_DIR}/desk_test_util.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc)

gl_add_test(desk_unit0_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/unit0_test.cc ${GL_DESK_TEST_UTIL}
  LIBS gl_desk)
target_compile_definitions(desk_unit0_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

set(GL_DESK_WINDOW_UTIL ${CMAKE_CURRENT_LIST_DIR}/desk_window_util.cc ${GL_DESK_TEST_UTIL})

gl_add_window_test(desk_forms_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu1_test.cc ${CMAKE_CURRENT_LIST_DIR}/search_display_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/calculator_test.cc ${CMAKE_CURRENT_LIST_DIR}/journal_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/enquiry_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/form_test_util.cc
    ${GL_DESK_WINDOW_UTIL}
  LIBS gl_desk
  SCREEN 1024x800)
target_compile_definitions(desk_forms_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

# The system parameters, chart of accounts and reports forms, and every
# form's title.
gl_add_window_test(desk_ledger_forms_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/system1_test.cc ${CMAKE_CURRENT_LIST_DIR}/chart1_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/report1_test.cc ${CMAKE_CURRENT_LIST_DIR}/titles_test.cc
    ${GL_DESK_WINDOW_UTIL}
  LIBS gl_desk
  SCREEN 1024x800)
target_compile_definitions(desk_ledger_forms_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

# The guide to a new set of books (examples/README.md) followed on the forms
# from an empty folder to its statements.
gl_add_window_test(desk_new_books_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/new_books_test.cc ${GL_DESK_WINDOW_UTIL}
  LIBS gl_desk
  SCREEN 1024x800)
target_compile_definitions(desk_new_books_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples"
  GL_GUIDE="${PROJECT_SOURCE_DIR}/examples/README.md")
