# Driving scenarios through the real executable: every catalog car, each figure
# of the summary within the bounds a road car of the game must meet.
set(figures_brake "abs_on.distance_m 30 65|abs_on.time_s 2 6|abs_off.distance_m 25 80|abs_off.time_s 2 7")
set(figures_skidpad "lateral_g 0.7 1.4|radius_m 5 50|kph 20 120")
set(figures_drift "drift_s 1 60|longest_drift_s 1 60")
foreach(scenario brake skidpad drift)
  foreach(car RANGE 1 12)
    set(name Run.VehicleScenario.${scenario}.car${car})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:streetline>
             -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/${name} -DSCENARIO=${scenario} -DCAR=${car}
             "-DBOUNDS=${figures_${scenario}}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckFigures.cmake)
  endforeach()
endforeach()
add_test(NAME Run.VehicleScenario.UnknownCarFails COMMAND ${CMAKE_COMMAND} -E env
         STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/unknown-car ALSOFT_DRIVERS=null
         $<TARGET_FILE:streetline> --headless --scenario accel --car 999)
set_tests_properties(Run.VehicleScenario.UnknownCarFails PROPERTIES WILL_FAIL TRUE)
# Every catalog car runs the acceleration scenario to 100 km/h.
foreach(car RANGE 1 12)
  set(name Run.VehicleScenario.accel.car${car})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/${name}
           ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario accel --car ${car})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION
                       "\\{\"summary\":\"accel\",\"car\":${car},\"zero_to_100_s\":[0-9]")
endforeach()
# A crash at 60 km/h: a dent of centimetres with no edge pulled 5 cm out of shape, the furniture lane smashed,
# and a repair that leaves no vertex out of place.
set(name Run.VehicleScenario.crash)
add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E env STREETLINE_HOME=${CMAKE_CURRENT_BINARY_DIR}/homes/${name}
         ALSOFT_DRIVERS=null $<TARGET_FILE:streetline> --headless --scenario crash --car 1 --speed 60)
set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION
  "\"deepest_dent_m\":0\\.(0[2-9]|1[0-9]|2[0-5])[0-9]*,.*\"engine_health\":0\\.[3-9][0-9],\"scenery_destroyed\":[6-8],.*\"largest_edge_stretch_m\":0\\.0[0-4][0-9],.*\"repair_vertex_error_m\":0}")
# The lobby's test mode onto the speed-test strip: the strip's own stopwatch times a full-throttle run.
set(figures_speed-test "zero_to_100_s 3 14|top_kph 100 420|m60_s 2 8|m402_s 10 22|run_m 300 3700")
foreach(car 1 12)
  set(name Run.VehicleScenario.speed-test.car${car})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:streetline>
           -DHOME=${CMAKE_CURRENT_BINARY_DIR}/homes/${name} -DSCENARIO=speed-test -DCAR=${car}
           "-DBOUNDS=${figures_speed-test}" -P ${CMAKE_CURRENT_LIST_DIR}/CheckFigures.cmake)
endforeach()
