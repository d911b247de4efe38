gl_add_test(protoengine_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_test.cc
  LIBS gl_protoengine)
gl_add_test(protoengine_unbound_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_unbound_test.cc
  LIBS gl_protoengine)
