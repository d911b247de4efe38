# The window layer driven on private X displays by xdotool, through ui_probe,
# a small program of the layer's windows, keys and messages that ui_test
# drives in-process.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ui_session ui_session.py ui_probe COVERED_UNDER_SANITIZERS_BY ui_test)
