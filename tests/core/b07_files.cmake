# Tests of the files of the end of year: staged, sorted, put in place together.
gl_add_test(core_b07_files_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/b07_files_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
target_compile_definitions(core_b07_files_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
