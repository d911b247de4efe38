# Child programs and random numbers.
gl_add_test(process_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/process_test.cc LIBS gl_process)
