# Runs one driver script against a fresh data folder; fails when the game exits non-zero. A script
# X.jsonl with a companion X.after-restart.jsonl then runs the companion in a second process on the same
# data folder: what the first run stored must be there after a restart.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run_one script phase)
  execute_process(COMMAND ${QUIZRUN} --headless --data-dir ${WORK} --script ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${phase} ${script} failed (${rc})\n--- answers ---\n${out}\n--- log ---\n${err}")
  endif()
endfunction()

run_one(${SCRIPT} "script")
string(REGEX REPLACE "\\.jsonl$" ".after-restart.jsonl" COMPANION ${SCRIPT})
if(NOT COMPANION STREQUAL SCRIPT AND EXISTS ${COMPANION})
  run_one(${COMPANION} "after restart:")
endif()
