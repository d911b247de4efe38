gl_add_test(www_request_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_request_test.cc
  LIBS gl_www)
gl_add_test(www_server_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_server_test.cc
  LIBS gl_www)
gl_add_test(www_udp_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/www_udp_test.cc
  LIBS gl_www)

gl_add_fuzz(NAME www_request_fuzz DIR ${CMAKE_CURRENT_LIST_DIR}/www_fuzz
  EXECUTABLE www_request_fuzz SEEDS ${CMAKE_CURRENT_LIST_DIR}/www_fuzz/seeds
  MAX_LEN 4096 TIMEOUT 5)
