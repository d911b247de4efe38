# Tests of the core's report files, listings, account enquiry and trial
# balance.
foreach(name report_writer reports enquiry account_listing)
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc)
    continue()
  endif()
  gl_add_test(core_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc
    ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc
    LIBS gl_core)
  target_compile_definitions(core_${name}_test PRIVATE
    GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
endforeach()
