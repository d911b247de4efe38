# Tests of the maintenance programs (system parameters, chart of accounts,
# general journal) and the direct lookups.
foreach(name a01 b01 b02 lookups frame)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc)
    gl_add_test(core_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc
      ${CMAKE_CURRENT_LIST_DIR}/maint_support.cc ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc
      LIBS gl_core)
    target_compile_definitions(core_${name}_test PRIVATE
      GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  endif()
endforeach()
