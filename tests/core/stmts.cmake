# Tests of the financial statements, the standalone core program and the
# sample year.
gl_add_test(core_b04_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/b04_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
target_compile_definitions(core_b04_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples/2025")

gl_add_test(core_mq_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mq_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
target_compile_definitions(core_mq_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples/2025"
  GL_MQ_PROGRAM="$<TARGET_FILE:mq>"
  GL_SAMPLE_YEAR_PROGRAM="$<TARGET_FILE:sample_year>")
add_dependencies(core_mq_test mq sample_year)
