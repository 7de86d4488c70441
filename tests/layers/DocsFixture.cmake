# Runs the docs checker on the fixture tree, which breaks each rule once, and passes
# only when the checker fails with one clear line per fault. Its platform/core is in
# order (its README names its header and its tests), and app/shelf/ShelfCell.h, which
# only its own folder uses, is no public header.
execute_process(COMMAND ${CHECK} ${FIXTURE} ${FIXTURE}/libraries.txt ${FIXTURE}/screens.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE output)
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree whose docs break the rules")
endif()
set(expected
  "docs/notes.md:3: a line of 568 characters (at most 300)"
  "app/reader/README.md: missing (what the folder holds, its public headers, its tests)"
  "app/shelf/README.md: 61 lines (at most 60)"
  "app/shelf/README.md: leaves out the public headers ShelfStore.h"
  "app/shelf/README.md: does not name the test app_shelf of app_shelf"
  "README.md: 209 lines (at most 200)"
  "README.md:3: a paragraph of 7 lines (at most 6)"
  "docs/ARCHITECTURE.md: 401 lines (at most 400)"
  "docs/screens.tsv: GhostViewController is no registered screen"
  "README.md: the screen table is not the registry's (run scripts/screen-table)"
  "docs/screens.md: not the registry's screens (run scripts/screen-table)"
  "docs: 11 problems")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the checker's report lacks: ${line}")
  endif()
endforeach()
foreach(wrong "platform/core" "ShelfCell.h")
  string(FIND "${output}" "${wrong}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the checker blames what is in order: ${wrong}")
  endif()
endforeach()
