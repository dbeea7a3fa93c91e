# Runs the game on an emptied home folder, so a run plays a new player every time.
#   cmake -DHOME=<dir> -DEXE=<streetline> "-DARGS=--headless --scenario lobby-flow" [-DLOCALE=de_DE.UTF-8]
#         -P RunOnFreshHome.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
file(REMOVE_RECURSE "${HOME}")
# The locale is pinned (C.UTF-8 unless LOCALE names one): the run must not depend on the machine's.
if(NOT LOCALE)
  set(LOCALE C.UTF-8)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${HOME} ALSOFT_DRIVERS=null LC_ALL=${LOCALE} LANG=${LOCALE}
                "${EXE}" ${args}
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "streetline ${ARGS} exited with ${code}")
endif()
