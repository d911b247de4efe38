# ledgerdesk's minimal main window driven on private X displays by xdotool
# over scratch copies of the sample year under the window's fixed year: five
# program runs, each on a display of its own, with their exit statuses.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ledgerdesk_minimal_session ledgerdesk_minimal_session.py ledgerdesk)
