# The scenes one after another as a player goes through them, headless.
add_test(NAME Run.SceneFlow COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/scene-flow
         ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario scene-flow)
set_tests_properties(Run.SceneFlow PROPERTIES
  PASS_REGULAR_EXPRESSION "\"stage\":\"lobby\".*\"stage\":\"loading\".*\"stage\":\"gameplay\".*\"stage\":\"pause\".*\"stage\":\"lobby-again\".*\\{\"summary\":\"scene-flow\"")

# A new player's first visit through clicks on the real widgets (each run on an
# emptied home), then a restart on the same home that must find every purchase.
set(lobby_flow_home ${CMAKE_CURRENT_BINARY_DIR}/homes/lobby-flow)
add_test(NAME Run.LobbyFlow COMMAND ${CMAKE_COMMAND} -DHOME=${lobby_flow_home} -DEXE=$<TARGET_FILE:streetline>
         "-DARGS=--headless --scenario lobby-flow" -P ${CMAKE_CURRENT_LIST_DIR}/RunOnFreshHome.cmake)
add_test(NAME Run.LobbyFlowAfterRestart COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${lobby_flow_home} LC_ALL=C.UTF-8
         ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario lobby-flow-restarted)
set_tests_properties(Run.LobbyFlow PROPERTIES FIXTURES_SETUP LobbyFlowPlayed
  PASS_REGULAR_EXPRESSION "\\{\"summary\":\"lobby-flow\"")
set_tests_properties(Run.LobbyFlow Run.LobbyFlowAfterRestart PROPERTIES ENVIRONMENT "LC_ALL=en_US.UTF-8;LANG=en_US.UTF-8")

# The same visit for a new player whose system speaks each other language of the table.
foreach(locale ru_RU de_DE es_ES fr_FR pt_BR ar_SA)
  add_test(NAME Run.LobbyFlow.${locale} COMMAND ${CMAKE_COMMAND} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/lobby-flow-${locale}
           -DEXE=$<TARGET_FILE:streetline> "-DARGS=--headless --scenario lobby-flow" -DLOCALE=${locale}.UTF-8
           -P ${CMAKE_CURRENT_LIST_DIR}/RunOnFreshHome.cmake)
  set_tests_properties(Run.LobbyFlow.${locale} PROPERTIES PASS_REGULAR_EXPRESSION "\\{\"summary\":\"lobby-flow\"")
endforeach()
set_tests_properties(Run.LobbyFlowAfterRestart PROPERTIES FIXTURES_REQUIRED LobbyFlowPlayed
  PASS_REGULAR_EXPRESSION "\\{\"summary\":\"lobby-flow-restarted\"")
# Every service a screen reaches for is there: no seam of the start-up is left unfilled.
set_tests_properties(Run.SceneFlow Run.LobbyFlow PROPERTIES FAIL_REGULAR_EXPRESSION "is not built yet")

# The paint button, a live repaint, wheels and ride height, then Apply: paid once at the car's price and stored.
add_test(NAME Run.Customization COMMAND ${CMAKE_COMMAND} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/customization
         -DEXE=$<TARGET_FILE:streetline> "-DARGS=--headless --scenario customization" -P ${CMAKE_CURRENT_LIST_DIR}/RunOnFreshHome.cmake)
set_tests_properties(Run.Customization PROPERTIES
  PASS_REGULAR_EXPRESSION "\\{\"summary\":\"customization\",\"car\":[0-9]+,\"price\":[0-9]+,\"body\":\\[0\\.[0-4][0-9],0\\.[6-9][0-9],")

# The same two visits in a real window: the house banner is up there, and low quality hides the repair button.
add_test(NAME Run.LobbyFlowWindowed COMMAND ${CMAKE_COMMAND} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/lobby-flow-windowed
         -DEXE=$<TARGET_FILE:streetline> "-DARGS=--scenario lobby-flow" -P ${CMAKE_CURRENT_LIST_DIR}/RunOnFreshHome.cmake)
add_test(NAME Run.CustomizationWindowed COMMAND ${CMAKE_COMMAND} -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/customization-windowed
         -DEXE=$<TARGET_FILE:streetline> "-DARGS=--scenario customization" -P ${CMAKE_CURRENT_LIST_DIR}/RunOnFreshHome.cmake)
set_tests_properties(Run.LobbyFlowWindowed Run.CustomizationWindowed PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=offscreen)
set_tests_properties(Run.LobbyFlowWindowed PROPERTIES
  PASS_REGULAR_EXPRESSION "\\{\"summary\":\"lobby-flow\",.*\"language\":\"German\"")
set_tests_properties(Run.CustomizationWindowed PROPERTIES
  PASS_REGULAR_EXPRESSION "\\{\"summary\":\"customization\",\"car\":[0-9]+,\"price\":[0-9]+,")
