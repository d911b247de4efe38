gl_add_test(date_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/date_test.cc LIBS gl_common)
