# Driving scenarios through the real executable, one car each.
foreach(scenario accel brake skidpad drift)
  set(name Run.VehicleScenario.${scenario})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/${name}
           ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario ${scenario} --car 3)
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "\\{\"summary\":\"${scenario}\",\"car\":3,")
endforeach()
add_test(NAME Run.VehicleScenario.UnknownCarFails COMMAND ${CMAKE_COMMAND} -E env
         STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/unknown-car ALSOFT_DRIVERS=null
         $<TARGET_FILE:streetline> --headless --scenario accel --car 999)
set_tests_properties(Run.VehicleScenario.UnknownCarFails PROPERTIES WILL_FAIL TRUE)
