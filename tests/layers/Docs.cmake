# Lists the screens the client registers (client --list-screens, in a home folder of
# the test's own) and runs the docs checker on the tree with them.
file(MAKE_DIRECTORY ${WORK}/home)
execute_process(COMMAND ${CLIENT} --home ${WORK}/home --list-screens
                RESULT_VARIABLE status OUTPUT_FILE ${WORK}/screens.txt)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "client --list-screens failed: ${status}")
endif()
execute_process(COMMAND ${CHECK} ${ROOT} ${LIBRARIES} ${WORK}/screens.txt RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the docs do not match the tree (above)")
endif()
