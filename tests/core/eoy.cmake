# Tests of the end of year.
gl_add_test(core_eoy_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/eoy_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
target_compile_definitions(core_eoy_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
