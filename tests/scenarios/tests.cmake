# Whole-game runs of the real executable, each in a home folder of its own.
function(streetline_run_test name)
  cmake_parse_arguments(RUN "" "PASS" "ARGS" ${ARGN})
  set(home ${CMAKE_CURRENT_BINARY_DIR}/homes/${name})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${home} SDL_VIDEODRIVER=offscreen
           ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> ${RUN_ARGS})
  if(RUN_PASS)
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${RUN_PASS}")
  endif()
endfunction()

streetline_run_test(Run.HeadlessStartupReachesTheLobby
  ARGS --headless --seconds 3
  PASS "Step SystemsInitStep \\(10\\) started.*10/110.*Step AdvertisingInitStep \\(110\\) started.*110/110.*Load scene 'Lobby'.*Quit after")
streetline_run_test(Run.UnknownFlagIsRefused ARGS --frobnicate)
set_tests_properties(Run.UnknownFlagIsRefused PROPERTIES WILL_FAIL TRUE)
streetline_run_test(Run.BadSecondsIsRefused ARGS --seconds soon)
set_tests_properties(Run.BadSecondsIsRefused PROPERTIES WILL_FAIL TRUE)
streetline_run_test(Run.HelpNamesTheFlags ARGS --help PASS "--headless.*--seconds N.*--log-level")
streetline_run_test(Run.CheckContentOfTheShippedGame ARGS --check-content)
streetline_run_test(Run.CityDriveHeadless
  ARGS --headless --scene Gameplay --scenario city-drive --seconds 4
  PASS "\"summary\":\"city-drive\"")
streetline_run_test(Run.BadQualityIsRefused ARGS --quality shiny)
set_tests_properties(Run.BadQualityIsRefused PROPERTIES WILL_FAIL TRUE)
# Runs without a window never load the GL driver (start-up time and memory).
foreach(run version headless)
  if(run STREQUAL "version")
    set(run_args --version)
  else()
    set(run_args --headless --seconds 0.5)
  endif()
  add_test(NAME Run.NoGlDriverWhen_${run}
           COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=libs STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/nogl_${run}
                   ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> ${run_args})
  set_tests_properties(Run.NoGlDriverWhen_${run} PROPERTIES FAIL_REGULAR_EXPRESSION "_dri\\.so|libgallium")
endforeach()
# Every checkpoint of the city pays once, and none again after the scene is made anew;
# on a fresh profile each time.
add_test(NAME Run.CheckPointsFreshHome
         COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/homes/Run.CheckPointsPayOncePerProfile)
set_tests_properties(Run.CheckPointsFreshHome PROPERTIES FIXTURES_SETUP checkpoints_home)
streetline_run_test(Run.CheckPointsPayOncePerProfile
  ARGS --headless --scene Gameplay --scenario checkpoints --log-level warning
  PASS "\"summary\":\"checkpoints\",\"visited\":20,\"paid\":20,.*\"paid_again\":0,")
set_tests_properties(Run.CheckPointsPayOncePerProfile PROPERTIES FIXTURES_REQUIRED checkpoints_home)
