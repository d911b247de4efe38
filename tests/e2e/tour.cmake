# Whole runs of quilltour: through pipes (exact bytes, pauses, exit status)
# and on a pseudo-terminal of 80 by 24 (the screens). They need Debian's
# python3 with python3-pexpect and python3-pyte; a missing module fails them.
if(TARGET quilltour)
  set(TOUR_PYTHON /usr/bin/python3)
  foreach(script tour_pipe_test tour_terminal_test)
    add_test(NAME ${script}
      COMMAND ${TOUR_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/${script}.py $<TARGET_FILE:quilltour>)
    set_tests_properties(${script} PROPERTIES TIMEOUT 180)
  endforeach()
endif()
