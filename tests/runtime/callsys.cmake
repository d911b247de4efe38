# The system-call routine's sockets, waits, served-folder opens and terminal.
gl_add_test(callsys_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/callsys_test.cc LIBS gl_linux)
