# ledgerpanel driven on a private X display by xdotool over a scratch copy of
# the sample year, in both message modes.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
# The start, the menus, leaving with and without the commit, the refusals
# and the exit statuses.
gl_add_window_session(ledgerpanel_session ledgerpanel_session.py ledgerpanel)
# Its data and report windows: a company row added, an enquiry, a balance
# sheet, the commit.
gl_add_window_session(ledgerpanel_windows_session ledgerpanel_windows_session.py ledgerpanel
  COVERED_UNDER_SANITIZERS_BY panel_params_test panel_enquiry_test panel_reports_test)
# An entry typed into the General Journal, committed, and found again.
gl_add_window_session(ledgerpanel_journal_session ledgerpanel_journal_session.py ledgerpanel
  COVERED_UNDER_SANITIZERS_BY panel_ledger_test)
# What is typed into the General Journal is what is stored: a minus refused
# with a message, a digit past the width with the bell, a description cut
# where a character ends.
gl_add_window_session(ledgerpanel_typing_session ledgerpanel_typing_session.py ledgerpanel
  COVERED_UNDER_SANITIZERS_BY panel_ledger_test)
# A year with no data files in the folder, in both message modes: the
# question before it, No and Yes, and the exit statuses.
gl_add_window_session(ledgerpanel_new_year_session ledgerpanel_new_year_session.py ledgerpanel)
# Leaving with a commit that another program's commit of the year has made
# impossible, in both message modes: the year kept in a new folder and the
# message that says where.
gl_add_window_session(ledgerpanel_kept_work_session ledgerpanel_kept_work_session.py ledgerpanel)
