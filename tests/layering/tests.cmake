# The include-layer check itself: green on the tree, red on planted faults.
add_test(NAME Layering.CheckCatchesPlantedFaults
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/plant-wrong-include.sh ${PROJECT_SOURCE_DIR})
