gl_add_test(tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cc LIBS gl_tables)
gl_add_test(value_cache_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_cache_test.cc LIBS gl_tables)
gl_add_test(key_order_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_order_test.cc LIBS gl_tables)
