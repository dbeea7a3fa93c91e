# Runs the game and expects it to refuse at once: a non-zero exit within seconds,
# with a message matching EXPECT.
#   cmake -DEXE=<streetline> "-DENV=STREETLINE_CONTENT=/nowhere" "-DARGS=--headless" "-DEXPECT=regex" -P ExpectRefusal.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
separate_arguments(env UNIX_COMMAND "${ENV}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen "${EXE}" ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 20)
if(code EQUAL 0)
  message(FATAL_ERROR "the game exited with 0:\n${out}${err}")
endif()
if(NOT code MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the game did not exit by itself (${code}):\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "no message matching '${EXPECT}':\n${out}${err}")
endif()
