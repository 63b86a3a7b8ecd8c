# Runs one driver script against a fresh data folder; fails when the game exits non-zero (a script
# exits with 1 when any of its answers was ok:false).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${QUIZRUN} --headless --data-dir ${WORK} --script ${SCRIPT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed (${rc})\n--- answers ---\n${out}\n--- log ---\n${err}")
endif()
