# ledgerpanel: its text helpers without windows, and its windows driven
# in-process on a private display (one per program), each case in both
# message modes.
include(${PROJECT_SOURCE_DIR}/tests/window/window_kit.cmake)

gl_add_test(panel_text_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_test.cc
  LIBS gl_panel)

# Start-up, the menus and every window's title; the message window and the
# questions unscripted; the window states, keys and shared layout over
# stand-in windows.
set(panel_menus_sources menus_test.cc titles_test.cc)
set(panel_message_window_sources message_window_test.cc)
set(panel_states_sources states_test.cc layout_test.cc)
# The account fields' arrows and the account look-up.
set(panel_accounts_sources accounts_test.cc)
# The Account Enquiry and its listing print window.
set(panel_enquiry_sources enquiry_test.cc)
# The System Parameters window and its print window.
set(panel_params_sources params_test.cc)
# The Reports window.
set(panel_reports_sources reports_test.cc)
# The chart of accounts and journal windows and their print windows.
set(panel_ledger_sources chart_test.cc journal_test.cc ledger_fixture.cc)
foreach(name menus message_window states accounts enquiry params reports ledger)
  list(TRANSFORM panel_${name}_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  gl_add_window_test(panel_${name}_test
    SOURCES ${panel_${name}_sources} ${CMAKE_CURRENT_LIST_DIR}/panel_fixture.cc
            ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc
    LIBS gl_panel)
  target_compile_definitions(panel_${name}_test PRIVATE
    GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
endforeach()
