# ledgerdesk driven on a private X display by xdotool over a scratch copy of
# the sample year (examples/2025).
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
# Three program runs of a few dozen steps each: the start, the main window,
# the commit and the end of year, the close box and the exit statuses.
gl_add_window_session(ledgerdesk_session ledgerdesk_session.py ledgerdesk)
# The maintenance and report forms in one program run, on the session's
# helpers.
gl_add_window_session(ledgerdesk_forms_session ledgerdesk_forms_session.py ledgerdesk
  COVERED_UNDER_SANITIZERS_BY desk_ledger_forms_test desk_forms_test)
# A company's name with accents typed with a dead key and the Compose key
# through the program's input method, which no in-process test reaches.
gl_add_window_session(ledgerdesk_accents_session ledgerdesk_accents_session.py ledgerdesk)
# A journal entry typed, split for GST and committed, in one program run.
gl_add_window_session(ledgerdesk_journal_session ledgerdesk_journal_session.py ledgerdesk
  COVERED_UNDER_SANITIZERS_BY desk_forms_test)
# The dialogs on the screen against the messages of the seam, after every
# step of a long session.
gl_add_window_session(ledgerdesk_dialogs_session ledgerdesk_dialogs_session.py ledgerdesk
  COVERED_UNDER_SANITIZERS_BY desk_forms_test desk_ledger_forms_test)
# A year with no data files in the folder: the question before it, No,
# Return and Yes, and the exit statuses.
gl_add_window_session(ledgerdesk_new_year_session ledgerdesk_new_year_session.py ledgerdesk)
# A commit past the program's file-size limit: refused with its message, the
# program goes on, and the same commit succeeds once the limit is lifted.
gl_add_window_session(ledgerdesk_file_limit_session ledgerdesk_file_limit_session.py ledgerdesk)
# A commit and an end of year refused because another program has written
# the year meanwhile: the year as the program holds it kept in a new folder,
# the message that says where, and the kept year opened there.
gl_add_window_session(ledgerdesk_kept_work_session ledgerdesk_kept_work_session.py ledgerdesk)
