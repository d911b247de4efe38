# panelproto driven on a private X display by xdotool; its screenshots are
# kept in the build folder under artifacts/panelproto_session.
find_program(GL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(tool Xvfb xdotool xwininfo xwd convert)
  find_program(GL_TOOL_${tool} ${tool} REQUIRED)
endforeach()
add_test(NAME panelproto_session
  COMMAND ${GL_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/panelproto_session.py
          $<TARGET_FILE:panelproto> ${CMAKE_BINARY_DIR}/artifacts/panelproto_session)
set_tests_properties(panelproto_session PROPERTIES TIMEOUT 120 LABELS window)
