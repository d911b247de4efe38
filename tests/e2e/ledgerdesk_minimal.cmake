# ledgerdesk's minimal main window driven on private X displays by xdotool
# over scratch copies of the sample year under the window's fixed year.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ledgerdesk_minimal_session ledgerdesk_minimal_session.py ledgerdesk)
# Five program runs, each on a display of its own.
set_tests_properties(ledgerdesk_minimal_session PROPERTIES TIMEOUT 300)
