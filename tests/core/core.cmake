# Tests of the ledger core.
set(GL_CORE_TEST_UTIL ${CMAKE_CURRENT_LIST_DIR}/core_test_util.cc)
foreach(name state process yearfiles checks b99)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc)
    gl_add_test(core_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cc
      ${GL_CORE_TEST_UTIL} LIBS gl_core)
    target_compile_definitions(core_${name}_test PRIVATE
      GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  endif()
endforeach()

# The accelerators against their plain ways, over the full year, the sample
# year and the fixture years.
# The comparison itself is built as the libraries are: it describes the whole
# state twice for every request.
add_library(gl_sameness STATIC ${CMAKE_CURRENT_LIST_DIR}/sameness.cc ${GL_CORE_TEST_UTIL})
target_link_libraries(gl_sameness PUBLIC gl_core)
target_compile_definitions(gl_sameness PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
# Each case runs every request of a whole year twice and compares the state:
# under the sanitizers on a small machine that takes minutes.
gl_add_test(core_sameness_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sameness_test.cc
  LIBS gl_sameness gl_bench_year TIMEOUT 600)
target_compile_definitions(core_sameness_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")

# An enquiry after any other request against the same enquiry with no build
# before it.
gl_add_test(core_enquiry_build_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/enquiry_build_test.cc
  LIBS gl_sameness)

# What a request leaves for its caller, and the comparison that stands on it.
gl_add_test(core_contract_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/contract_test.cc
  LIBS gl_sameness)
target_compile_definitions(core_contract_test PRIVATE
  GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
  GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")

# The journal's index and the data-file lines' codecs against their plain
# forms.
gl_add_test(core_journal_index_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_index_test.cc
  ${GL_CORE_TEST_UTIL} LIBS gl_core gl_bench_year)
gl_add_test(core_line_codecs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_codecs_test.cc
  ${CMAKE_CURRENT_LIST_DIR}/plain_lines.cc ${GL_CORE_TEST_UTIL} LIBS gl_core gl_bench_year)
foreach(name journal_index line_codecs)
  target_compile_definitions(core_${name}_test PRIVATE
    GL_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    GL_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
endforeach()
