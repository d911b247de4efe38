# Tests of the ledger core.
set(GL_CORE_TEST_UTIL ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc)
foreach(name state process yearfiles checks b99)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc)
    gl_add_test(core_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc
      ${GL_CORE_TEST_UTIL} LIBS gl_core)
    target_compile_definitions(core_${name}_test PRIVATE
      GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  endif()
endforeach()
