# ledgerpanel driven on a private X display by xdotool over a scratch copy of
# the sample year, in both message modes.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ledgerpanel_session ledgerpanel_session.py ledgerpanel)
# Its data and report windows: a company row added, an enquiry, a balance
# sheet, the commit.
gl_add_window_session(ledgerpanel_windows_session ledgerpanel_windows_session.py ledgerpanel)
