# Tests of what the core flushes to the disk: the data files of a commit and
# of an end of year, and not the report files.
gl_add_test(core_flushes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/flushes_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
target_compile_definitions(core_flushes_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
