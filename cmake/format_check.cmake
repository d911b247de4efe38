# Fails when any C++ source of the project differs from its clang-format form.
file(GLOB_RECURSE sources
  ${ROOT}/runtime/*.h ${ROOT}/runtime/*.cc ${ROOT}/core/*.h ${ROOT}/core/*.cc
  ${ROOT}/tour/*.h ${ROOT}/tour/*.cc ${ROOT}/tests/*.h ${ROOT}/tests/*.cc
  ${ROOT}/panelproto/*.h ${ROOT}/panelproto/*.cc ${ROOT}/desk/*.h ${ROOT}/desk/*.cc
  ${ROOT}/panel/*.h ${ROOT}/panel/*.cc ${ROOT}/bench/*.h ${ROOT}/bench/*.cc
  ${ROOT}/ui/*.h ${ROOT}/ui/*.cc)
if(NOT sources)
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format differences (run scripts/format):\n${err}")
endif()
