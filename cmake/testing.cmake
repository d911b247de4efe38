# Test helpers shared by every test fragment under tests/.
find_package(GTest REQUIRED)
include(GoogleTest)

# gl_add_test(NAME SOURCES src... LIBS lib...)
# One GoogleTest executable; each TEST becomes its own CTest case.
function(gl_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
