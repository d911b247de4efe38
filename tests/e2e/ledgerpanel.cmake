# ledgerpanel driven on a private X display by xdotool over a scratch copy of
# the sample year, in both message modes.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ledgerpanel_session ledgerpanel_session.py ledgerpanel)
