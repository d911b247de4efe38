# Tests of the benchmarks' full-year generator.
gl_add_test(bench_full_year_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/full_year_test.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc LIBS gl_bench_year)
target_compile_definitions(bench_full_year_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
