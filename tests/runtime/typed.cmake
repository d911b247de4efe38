# The rules for typed texts: fit, exact reading, grouped amounts, dates.
gl_add_test(typed_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/typed_test.cc LIBS gl_common)
