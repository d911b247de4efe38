gl_add_test(tables_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tables_test.cc LIBS gl_tables)
gl_add_test(value_cache_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/value_cache_test.cc LIBS gl_tables)
gl_add_test(key_order_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_order_test.cc LIBS gl_tables)

# The key sort that a table's sort works its order out with, against the
# quicksort whose order it must give.
gl_add_fuzz(NAME keysort_fuzz DIR ${CMAKE_CURRENT_LIST_DIR}/keysort_fuzz
  EXECUTABLE keysort_fuzz SEEDS ${CMAKE_CURRENT_LIST_DIR}/keysort_fuzz/seeds
  MAX_LEN 4096 TIMEOUT 10)
