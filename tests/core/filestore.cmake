# Tests of the files the core writes: groups put in place together, the
# folder's lock, data files read without waiting; the faults of the year's
# load and commit brought about for real; and a folder shared with another
# user.
foreach(name filestore yearfiles_faults shared_folder)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc)
    gl_add_test(core_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc
      ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc LIBS gl_core)
    target_compile_definitions(core_${name}_test PRIVATE
      GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  endif()
endforeach()

gl_add_test(core_report_faults_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/report_faults_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc
  LIBS gl_core)
target_compile_definitions(core_report_faults_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
