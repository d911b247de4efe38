# Fuzz targets need libFuzzer, which only clang has. Each target is a small
# project of its own, built with clang++, and run for a few seconds over its
# committed seeds as part of the suite. A clang++ that cannot link
# -fsanitize=fuzzer is a missing test tool: the configuration fails (Debian's
# clang and libclang-rt-dev, which scripts/setup installs, are what it
# needs). The fuzzer carries its own sanitizers, so the sanitizer build
# leaves the targets out.
#
# gl_add_fuzz(NAME test-name DIR project-dir EXECUTABLE exe SEEDS seed-dir
#             MAX_LEN bytes TIMEOUT seconds)
function(gl_add_fuzz)
  cmake_parse_arguments(F "" "NAME;DIR;EXECUTABLE;SEEDS;MAX_LEN;TIMEOUT" "" ${ARGN})
  if(GL_SANITIZE)
    return()
  endif()
  find_program(GL_CLANGXX clang++)
  if(NOT GL_CLANGXX)
    message(FATAL_ERROR "the fuzz target ${F_NAME} needs clang++ (Debian's clang)")
  endif()
  # Only a probe that passed is remembered: after an install the next
  # configuration probes again.
  if(NOT GL_FUZZ_OK)
    execute_process(
      COMMAND ${GL_CLANGXX} -fsanitize=fuzzer -x c++ -o ${CMAKE_BINARY_DIR}/fuzz_probe -
      INPUT_FILE ${PROJECT_SOURCE_DIR}/cmake/fuzz_probe.cc
      RESULT_VARIABLE probe_rc OUTPUT_QUIET ERROR_VARIABLE probe_err)
    if(NOT probe_rc EQUAL 0)
      message(FATAL_ERROR "${GL_CLANGXX} cannot build libFuzzer targets, which the fuzz target "
                          "${F_NAME} needs (Debian's libclang-rt-dev):\n${probe_err}")
    endif()
    set(GL_FUZZ_OK TRUE CACHE INTERNAL "clang++ can build libFuzzer targets")
  endif()
  include(ExternalProject)
  ExternalProject_Add(${F_NAME}_build
    SOURCE_DIR ${F_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/${F_NAME}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GL_CLANGXX} -DGL_ROOT=${PROJECT_SOURCE_DIR}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  add_test(NAME ${F_NAME}
    COMMAND ${CMAKE_COMMAND} -DFUZZER=${CMAKE_BINARY_DIR}/${F_NAME}/${F_EXECUTABLE}
            -DSEEDS=${F_SEEDS} -DWORK=${CMAKE_BINARY_DIR}/${F_NAME}_run
            -DMAX_LEN=${F_MAX_LEN} -DTIMEOUT=${F_TIMEOUT}
            -P ${PROJECT_SOURCE_DIR}/cmake/run_fuzz.cmake)
  set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 120)
endfunction()
