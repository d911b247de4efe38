# The console probe: a program that runs console routines named on its
# command line, for the pipe tests here and the terminal tests in tests/e2e.
add_executable(console_probe ${CMAKE_CURRENT_LIST_DIR}/console_probe.cc)
target_link_libraries(console_probe PRIVATE gl_stdio)

gl_add_test(stdio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/stdio_test.cc LIBS gl_stdio)
target_compile_definitions(stdio_test PRIVATE CONSOLE_PROBE="$<TARGET_FILE:console_probe>")
add_dependencies(stdio_test console_probe)

# The system's Python, which has the terminal modules (pexpect, pyte).
find_program(GL_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME console_terminal
  COMMAND ${GL_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tests/e2e/console_terminal.py
          $<TARGET_FILE:console_probe>)
set_tests_properties(console_terminal PROPERTIES TIMEOUT 120)
