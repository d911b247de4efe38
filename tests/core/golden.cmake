# What the core answers over the sample year and every fixture year: codes,
# console lines, records, data files and report files, compared with the
# transcripts kept in tests/fixtures/golden.
add_executable(golden_run ${CMAKE_CURRENT_LIST_DIR}/golden_run.cc)
target_link_libraries(golden_run PRIVATE gl_core)
gl_test_target(golden_run)
foreach(year sample core eoy maint reports stmts)
  if(year STREQUAL "sample")
    set(dir ${PROJECT_SOURCE_DIR}/examples/2025)
  else()
    set(dir ${PROJECT_SOURCE_DIR}/tests/fixtures/${year})
  endif()
  add_test(NAME core_golden_${year}
    COMMAND golden_run ${dir} ${CMAKE_CURRENT_BINARY_DIR}/golden_${year}.txt
            --check ${PROJECT_SOURCE_DIR}/tests/fixtures/golden/${year}.txt)
endforeach()
