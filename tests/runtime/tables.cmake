gl_add_test(tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cc LIBS gl_tables)
