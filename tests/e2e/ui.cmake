# The window layer driven on private X displays by xdotool through
# ui_probe; its screenshots are kept in the build folder under
# artifacts/ui_session.
find_program(GL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(tool Xvfb xdotool xwininfo xwd convert)
  find_program(GL_TOOL_${tool} ${tool} REQUIRED)
endforeach()
add_test(NAME ui_session
  COMMAND ${GL_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/ui_session.py
          $<TARGET_FILE:ui_probe> ${CMAKE_BINARY_DIR}/artifacts/ui_session)
set_tests_properties(ui_session PROPERTIES TIMEOUT 120 LABELS window)
