# Writes the library graph of the build (scripts/library-graph, without configuring the
# build again) into a file of the test's own and compares it with docs/libraries.md.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND bash ${SCRIPT} --build-dir ${BUILD} --no-configure --out ${WORK}/libraries.md
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scripts/library-graph failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ROOT}/docs/libraries.md ${WORK}/libraries.md
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  execute_process(COMMAND diff -u ${ROOT}/docs/libraries.md ${WORK}/libraries.md)
  message(FATAL_ERROR "docs/libraries.md is not what scripts/library-graph writes (above, + is "
                      "the graph of this build): run scripts/library-graph")
endif()
