# Used with cmake -P: every C++ source of the project against its
# clang-format form. Fails when one differs; with -DFIX=ON rewrites each in
# that form instead (scripts/format). The one list of the folders that hold
# the project's sources is here.
set(GL_SOURCE_DIRS
  runtime tour core frontend mq ui panelproto desk panel examples bench tests cmake)
set(patterns)
foreach(dir IN LISTS GL_SOURCE_DIRS)
  list(APPEND patterns ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cc)
endforeach()
file(GLOB_RECURSE sources ${patterns})
if(NOT sources)
  message(FATAL_ERROR "no C++ sources under ${ROOT}")
endif()
if(FIX)
  execute_process(COMMAND ${CLANG_FORMAT} -i ${sources} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "clang-format failed:\n${err}")
  endif()
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang-format differences (run scripts/format):\n${err}")
endif()
