# gl_add_window_session(NAME SCRIPT PROGRAM [COVERED_UNDER_SANITIZERS_BY test...]):
# a session of a whole windowed program driven by xdotool on a private X
# display (xsession.py), run by /usr/bin/python3 as SCRIPT PROGRAM
# ARTIFACTS (writing no bytecode into the checkout); its screenshots are
# kept in the build folder under artifacts/NAME. A session waits on what
# the program does, never for a fixed time; its time limit is room for a
# busy machine. A missing tool fails the build's configuration, never skips
# the session.
#
# What a session drives through the X server that the in-process window
# tests drive too (the forms and windows, on the same code) runs under the
# sanitizers in those tests: a session whose whole way is covered so names
# them after COVERED_UNDER_SANITIZERS_BY, and the sanitizer build leaves it
# out. A session that reaches what no in-process test does (the program's
# own start and end, its command line, its exit statuses) runs in both.
include_guard(GLOBAL)

find_program(GL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(tool Xvfb xdotool setxkbmap)
  find_program(GL_TOOL_${tool} ${tool} REQUIRED)
endforeach()

function(gl_add_window_session name script program)
  cmake_parse_arguments(S "" "" "COVERED_UNDER_SANITIZERS_BY" ${ARGN})
  if(GL_SANITIZE AND S_COVERED_UNDER_SANITIZERS_BY)
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${GL_SYSTEM_PYTHON3} -B ${PROJECT_SOURCE_DIR}/tests/e2e/${script}
            $<TARGET_FILE:${program}> ${CMAKE_BINARY_DIR}/artifacts/${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS window)
endfunction()
