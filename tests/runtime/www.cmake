gl_add_test(www_request_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_request_test.cc
  LIBS gl_www)
gl_add_test(www_server_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_server_test.cc
  LIBS gl_www)
gl_add_test(www_udp_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_udp_test.cc
  LIBS gl_www)

# The request parser's fuzz target needs libFuzzer, which only clang has: it is
# built as a project of its own when clang++ can link -fsanitize=fuzzer, and
# run for a few seconds as part of the suite.
find_program(GL_CLANGXX clang++)
set(GL_FUZZ_OK FALSE)
if(GL_CLANGXX)
  execute_process(
    COMMAND ${GL_CLANGXX} -fsanitize=fuzzer -x c++ -o ${CMAKE_BINARY_DIR}/fuzz_probe -
    INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/www_fuzz/probe.cc
    RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_QUIET)
  if(probe_rc EQUAL 0)
    set(GL_FUZZ_OK TRUE)
  endif()
endif()
if(GL_FUZZ_OK)
  include(ExternalProject)
  ExternalProject_Add(www_request_fuzz_build
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/www_fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/www_fuzz
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GL_CLANGXX} -DGL_ROOT=${PROJECT_SOURCE_DIR}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME www_request_fuzz
    COMMAND ${CMAKE_COMMAND} -DFUZZER=${CMAKE_BINARY_DIR}/www_fuzz/www_request_fuzz
            -DSEEDS=${CMAKE_CURRENT_LIST_DIR}/www_fuzz/seeds
            -DWORK=${CMAKE_BINARY_DIR}/www_fuzz_run
            -P ${CMAKE_CURRENT_LIST_DIR}/www_fuzz/run_fuzz.cmake.in)
  set_tests_properties(www_request_fuzz PROPERTIES TIMEOUT 120)
else()
  message(WARNING "clang++ cannot build libFuzzer targets: the request parser fuzz run is left out")
endif()
