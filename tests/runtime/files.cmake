# Files, records and comma-separated fields.
gl_add_test(files_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_test.cc LIBS gl_files)
gl_add_test(fields_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fields_test.cc LIBS gl_files)
