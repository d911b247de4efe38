# panelproto driven on a private X display by xdotool.
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
gl_add_window_session(panelproto_session panelproto_session.py panelproto)
