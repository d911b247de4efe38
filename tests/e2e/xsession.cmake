# gl_add_window_session(NAME SCRIPT PROGRAM): a session of a whole windowed
# program driven by xdotool on a private X display (xsession.py), run by
# /usr/bin/python3 as SCRIPT PROGRAM ARTIFACTS; its screenshots are kept in
# the build folder under artifacts/NAME. A session waits for real windows,
# so on a busy machine it is given 300 s. A missing tool fails the build's
# configuration, never skips the session.
include_guard(GLOBAL)

find_program(GL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(tool Xvfb xdotool xwininfo xwd convert)
  find_program(GL_TOOL_${tool} ${tool} REQUIRED)
endforeach()

function(gl_add_window_session name script program)
  add_test(NAME ${name}
    COMMAND ${GL_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/${script}
            $<TARGET_FILE:${program}> ${CMAKE_BINARY_DIR}/artifacts/${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS window)
endfunction()
