gl_add_test(xtables_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xtables_test.cc
  LIBS gl_xtables)
gl_add_test(xtables_files_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/xtables_files_test.cc
  LIBS gl_xtables gl_files)
