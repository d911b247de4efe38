gl_add_fuzz(NAME core_yearfiles_fuzz DIR ${CMAKE_CURRENT_LIST_DIR}/fuzz
  EXECUTABLE core_yearfiles_fuzz SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus
  MAX_LEN 16384 TIMEOUT 10)
