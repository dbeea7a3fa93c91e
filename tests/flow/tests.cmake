# The scenes one after another as a player goes through them, headless.
add_test(NAME Run.SceneFlow COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/scene-flow
         ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario scene-flow)
set_tests_properties(Run.SceneFlow PROPERTIES
  PASS_REGULAR_EXPRESSION "\"stage\":\"lobby\".*\"stage\":\"loading\".*\"stage\":\"gameplay\".*\"stage\":\"pause\".*\"stage\":\"lobby-again\".*\\{\"summary\":\"scene-flow\"")
