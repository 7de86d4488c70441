# Runs scripts/code-sizes on its fixture (sizes-fixture/), which breaks each limit once,
# and passes only when it fails naming both: a class of 60 methods and a destructor
# declared "~Big() override;" (61), and a screen file of 501 lines whose name does not
# say it is one (it defines a member of a class on a view controller).
execute_process(COMMAND ${PYTHON} ${SCRIPT} --check ${FIXTURE}/app RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "code-sizes passed a tree that breaks its limits (status ${status})")
endif()
foreach(line IN ITEMS "class    61 Big" "file    501 ${FIXTURE}/app/home/HomeParts.cpp" "over 60 methods: 1" "over 500 lines: 1")
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the sizes' report lacks: ${line}")
  endif()
endforeach()
