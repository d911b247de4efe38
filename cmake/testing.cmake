# Test helpers shared by every test fragment under tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# Test programs are compiled without optimisation: the code under test lives
# in the libraries, built as the build type says, and a test file full of
# assertion macros takes twice as long to compile at -O2 for nothing.
function(gl_test_target target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# gl_add_test(NAME SOURCES src... LIBS lib... [TIMEOUT seconds])
# One GoogleTest executable; each TEST becomes its own CTest case, stopped
# after TIMEOUT seconds (120 unless given).
function(gl_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  gl_test_target(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${T_TIMEOUT})
endfunction()
