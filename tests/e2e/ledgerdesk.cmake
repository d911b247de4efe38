# ledgerdesk driven on a private X display by xdotool over a scratch copy of
# the sample year (examples/2025).
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ledgerdesk_session ledgerdesk_session.py ledgerdesk)
# Three program runs of a few dozen steps each.
set_tests_properties(ledgerdesk_session PROPERTIES TIMEOUT 300)
# The maintenance and report forms in one program run, on the session's
# helpers.
gl_add_window_session(ledgerdesk_forms_session ledgerdesk_forms_session.py ledgerdesk)
set_tests_properties(ledgerdesk_forms_session PROPERTIES TIMEOUT 300)
# A journal entry typed, split for GST and committed, in one program run.
gl_add_window_session(ledgerdesk_journal_session ledgerdesk_journal_session.py ledgerdesk)
set_tests_properties(ledgerdesk_journal_session PROPERTIES TIMEOUT 300)
