# Runs scripts/picture-names on its fixture (pictures-fixture/): a screen naming one
# picture in resources/images/, one in a widget's bundle, one nowhere and a suffix that
# is no name; passes only when the check fails naming the missing one alone.
execute_process(COMMAND ${PYTHON} ${SCRIPT} --check ${FIXTURE} RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "picture-names passed a tree that lacks a picture (status ${status})")
endif()
foreach(line IN ITEMS "app/home/HomeScreen.cpp:5: names home_badge.png, which resources/ lacks" "pictures missing: 1")
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the pictures' report lacks: ${line}")
  endif()
endforeach()
