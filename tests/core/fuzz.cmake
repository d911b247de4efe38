# The year-file loader's fuzz target needs libFuzzer, which only clang has: it
# is built as a project of its own when clang++ can link -fsanitize=fuzzer,
# and run for a few seconds over the committed corpus as part of the suite.
find_program(GL_CORE_CLANGXX clang++)
set(GL_CORE_FUZZ_OK FALSE)
if(GL_CORE_CLANGXX)
  execute_process(
    COMMAND ${GL_CORE_CLANGXX} -fsanitize=fuzzer -x c++ -o ${CMAKE_BINARY_DIR}/core_fuzz_probe -
    INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/fuzz/probe.cc
    RESULT_VARIABLE core_probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(core_probe_rc EQUAL 0)
    set(GL_CORE_FUZZ_OK TRUE)
  endif()
endif()
if(GL_CORE_FUZZ_OK)
  include(ExternalProject)
  ExternalProject_Add(core_yearfiles_fuzz_build
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/core_fuzz
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GL_CORE_CLANGXX} -DGL_ROOT=${PROJECT_SOURCE_DIR}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME core_yearfiles_fuzz
    COMMAND ${CMAKE_COMMAND} -DFUZZER=${CMAKE_BINARY_DIR}/core_fuzz/core_yearfiles_fuzz
            -DSEEDS=${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus
            -DWORK=${CMAKE_BINARY_DIR}/core_fuzz_run
            -P ${CMAKE_CURRENT_LIST_DIR}/fuzz/run_fuzz.cmake.in)
  set_tests_properties(core_yearfiles_fuzz PROPERTIES TIMEOUT 120)
else()
  message(WARNING "clang++ cannot build libFuzzer targets: the year-file loader fuzz run is left out")
endif()
