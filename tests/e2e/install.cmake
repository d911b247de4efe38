# The build installed into a scratch prefix, and the programs run from there
# over books of their own (the window programs on a private X display, as
# their desktop entries start them).
include(${CMAKE_CURRENT_LIST_DIR}/xsession.cmake)
find_program(GL_TOOL_desktop-file-validate desktop-file-validate REQUIRED)
add_test(NAME install_session
  COMMAND ${GL_SYSTEM_PYTHON3} -B ${CMAKE_CURRENT_LIST_DIR}/install_session.py
          ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts/install_session)
set_tests_properties(install_session PROPERTIES TIMEOUT 300 LABELS window)
