gl_add_test(words_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/words_test.cc LIBS gl_words)
