# Used with cmake -P: runs a fuzz target for a short, bounded time from its
# seeds, keeping whatever it finds in the build folder.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=10 -max_len=${MAX_LEN} -timeout=${TIMEOUT} -seed=1
          -artifact_prefix=${WORK}/ ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzz target ${FUZZER} failed (${rc}); see ${WORK}")
endif()
