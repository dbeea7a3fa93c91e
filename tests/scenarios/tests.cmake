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
# The start-up figure is read from the lobby's first-frame line: it must come once the
# lobby has set up its windows, not on the blank frame the scene was swapped in at.
streetline_run_test(Run.WindowedStartShowsTheLobbyOnceItIsUp
  ARGS --seconds 2 --resolution 1280x720
  PASS "Load scene 'Lobby'.*WindowsSettings load success.*First frame of 'Lobby' shown")
streetline_run_test(Run.UnknownFlagIsRefused ARGS --frobnicate)
set_tests_properties(Run.UnknownFlagIsRefused PROPERTIES WILL_FAIL TRUE)
streetline_run_test(Run.BadSecondsIsRefused ARGS --seconds soon)
set_tests_properties(Run.BadSecondsIsRefused PROPERTIES WILL_FAIL TRUE)
streetline_run_test(Run.HelpNamesTheFlags ARGS --help PASS "--headless.*--seconds N.*--log-level")
streetline_run_test(Run.CheckContentOfTheShippedGame ARGS --check-content)
# The HUD changes a few rectangles a frame; a full layout of it walks over a hundred.
streetline_run_test(Run.CityDriveHeadless
  ARGS --headless --scene Gameplay --scenario city-drive --seconds 4
  PASS "\"summary\":\"city-drive\".*\"ui_rects_per_frame\":([0-9]|[1-3][0-9])\\.")
# Without its content folder the game stops at once, naming the folder.
foreach(mode headless window)
  set(args "--seconds 30")
  if(mode STREQUAL headless)
    set(args "--headless --seconds 30")
  endif()
  add_test(NAME Run.MissingContentFolderFails.${mode} COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:streetline>
           "-DENV=STREETLINE_CONTENT=/nonexistent/streetline-content STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/no-content"
           "-DARGS=${args}" "-DEXPECT=content folder '/nonexistent/streetline-content' does not exist"
           -P ${CMAKE_CURRENT_LIST_DIR}/ExpectRefusal.cmake)
endforeach()
# A minute of city traffic round a scripted drive: every car flowing, none
# hitting another, none stuck, none born in sight. The ten-minute run:
#   build/release/streetline --headless --scene Gameplay --scenario traffic --seconds 600
streetline_run_test(Run.TrafficFlowsAroundTheDrive
  ARGS --headless --scene Gameplay --scenario traffic --seconds 60
  PASS "\"summary\":\"traffic\".*\"alive_min\":(3[6-9]|40),.*\"traffic_collisions\":0,\"stuck\":0,.*\"spawned_in_view\":0,")
# A drift car slides through its corners and a police car comes for the player's car once it sees it.
streetline_run_test(Run.DriftAndPoliceCarsInTheCity
  ARGS --headless --scene Gameplay --scenario city-drivers
  PASS "\"summary\":\"city-drivers\",\"drift_widest_slide\":([3-9][0-9]|1[0-9][0-9]),\"police_chasing\":true,\"police_closest_m\":([0-9]|1[0-9])\\.")
streetline_run_test(Run.RouteDriverArrives
  ARGS --headless --scene Gameplay --scenario route --from 2,-30 --to 360,240 --seconds 120
  PASS "\"summary\":\"route\",\"arrived\":true")
streetline_run_test(Run.RouteRefusesABadPoint
  ARGS --headless --scene Gameplay --scenario route --from 2,north --to 360,240)
set_tests_properties(Run.RouteRefusesABadPoint PROPERTIES WILL_FAIL TRUE)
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

# The command line tells a new user what it can do and what went wrong.
streetline_run_test(Run.HelpListsTheScenariosAndScenes ARGS --help
  PASS "Scenarios: [^\n]*city-drive[^\n]*lobby-flow.*Scenes: [^\n]*Gameplay, Lobby, Startup")
streetline_run_test(Run.BadSceneListsTheKnownOnes ARGS --headless --scene Nowhere
  PASS "Scene 'Nowhere' does not exist \\(known: Gameplay, Lobby, Startup, TestSpeed\\)")
streetline_run_test(Run.UnknownCarIsRefused ARGS --headless --scenario city-drive --car 99
  PASS "Unknown car 99 for --car \\(known: 1, 2, ")
streetline_run_test(Run.CityDriveGoesToTheDriveWithTheChosenCar ARGS --headless --scenario city-drive --car 3 --seconds 3
  PASS "\"summary\":\"city-drive\",\"car\":3,\"distance_m\":([1-9][0-9]|[1-9][0-9][0-9])\\.")
streetline_run_test(Run.TooSmallAWindowNamesTheMinimum ARGS --resolution 100x100
  PASS "at least 320x240")
streetline_run_test(Run.StageShotsWithoutAScenarioWarn ARGS --headless --seconds 0.5 --stage-shots shots
  PASS "--stage-shots saves the stages of a scenario")
streetline_run_test(Run.CheckContentOfAMissingFolderSaysSo ARGS --check-content /nonexistent/streetline-content
  PASS "content folder '/nonexistent/streetline-content' does not exist")
set_tests_properties(Run.CheckPointsPayOncePerProfile PROPERTIES FIXTURES_REQUIRED checkpoints_home)
