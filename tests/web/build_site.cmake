# The web build for the browser tests: configures the web preset (once) and builds it, with the native
# program of the running test build listing the texts for the font.
if(NOT EXISTS ${SOURCE}/tests/web/node_modules/playwright-core/package.json)
  message(FATAL_ERROR "the browser tests' npm packages are missing: run scripts/deps (npm ci in tests/web)")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                        ${CMAKE_COMMAND} --preset web -DQUIZRUN_HOST_TOOL=${QUIZRUN}
                WORKING_DIRECTORY ${SOURCE} OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "cmake --preset web failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CMAKE_COMMAND} --build --preset web
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the web build failed")
endif()
