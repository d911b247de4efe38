# The window layer driven on private X displays by xdotool, through ui_probe.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(ui_session ui_session.py ui_probe)
