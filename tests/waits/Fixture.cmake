# Runs the waits checker on the fixture tree, whose road waits a fixed time after a tap,
# sleeps, and waits for a condition that never holds, and passes only when the checker
# fails with one line for each. Its waits for events, the virtual clock's step and a
# comment that names runFor are no faults.
execute_process(COMMAND ${CHECK} ${FIXTURE} RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the checker passed a road that waits for fixed times")
endif()
set(expected
  "tests/e2e/FixedWaitRoadTest.cpp:9: runFor(: a road waits for the event it needs"
  "tests/e2e/FixedWaitRoadTest.cpp:13: sleep: a road does not sleep"
  "tests/e2e/FixedWaitRoadTest.cpp:16: runUntil of false: a wait for a condition that never holds"
  "waits: 3 problems")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker's report lacks: ${line}")
  endif()
endforeach()
