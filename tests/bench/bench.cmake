# Tests of the benchmarks' full-year generator.
gl_add_test(bench_full_year_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/full_year_test.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc LIBS gl_bench_year)
target_compile_definitions(bench_full_year_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")

# The floor program of the process-level comparison against the trial
# balance driver, both run as the comparison runs them.
gl_add_test(bench_floor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/floor_test.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc LIBS gl_bench_year)
add_dependencies(bench_floor_test trial_balance floor_balance)
target_compile_definitions(bench_floor_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_TRIAL_BALANCE="$<TARGET_FILE:trial_balance>" GL_FLOOR_BALANCE="$<TARGET_FILE:floor_balance>")

# The benchmarks' set-ups, run on the years they are measured on.
gl_add_test(bench_setup_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_setup_test.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc LIBS gl_bench_setup)
target_compile_definitions(bench_setup_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
