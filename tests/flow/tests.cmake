# The scenes one after another as a player goes through them, headless.
add_test(NAME Run.SceneFlow COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/scene-flow
         ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario scene-flow)
set_tests_properties(Run.SceneFlow PROPERTIES
  PASS_REGULAR_EXPRESSION "\"stage\":\"lobby\".*\"stage\":\"loading\".*\"stage\":\"gameplay\".*\"stage\":\"pause\".*\"stage\":\"lobby-again\".*\\{\"summary\":\"scene-flow\"")

# A new player's first visit through clicks on the real widgets, then a restart
# on the same home that must find every purchase.
set(lobby_flow_home ${CMAKE_CURRENT_BINARY_DIR}/homes/lobby-flow)
add_test(NAME Run.LobbyFlowFreshHome COMMAND ${CMAKE_COMMAND} -E rm -rf ${lobby_flow_home})
set_tests_properties(Run.LobbyFlowFreshHome PROPERTIES FIXTURES_SETUP LobbyFlowHome)
foreach(run lobby-flow lobby-flow-restarted)
  string(REPLACE "lobby-flow" "LobbyFlow" name "${run}")
  string(REPLACE "-restarted" "AfterRestart" name "${name}")
  add_test(NAME Run.${name} COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${lobby_flow_home}
           ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario ${run})
  set_tests_properties(Run.${name} PROPERTIES PASS_REGULAR_EXPRESSION "\\{\"summary\":\"${run}\"")
endforeach()
set_tests_properties(Run.LobbyFlow PROPERTIES FIXTURES_REQUIRED LobbyFlowHome FIXTURES_SETUP LobbyFlowPlayed)
set_tests_properties(Run.LobbyFlowAfterRestart PROPERTIES FIXTURES_REQUIRED "LobbyFlowHome;LobbyFlowPlayed")
