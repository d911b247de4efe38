# Tests of the front ends' toolkit-free package.
gl_add_test(frontend_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/frontend_test.cc
  ${PROJECT_SOURCE_DIR}/tests/core/core_test_util.cc LIBS gl_frontend)
target_compile_definitions(frontend_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
