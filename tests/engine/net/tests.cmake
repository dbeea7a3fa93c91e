# The net tests talk to the development server, run in-process on loopback.
target_link_libraries(streetline_tests PRIVATE streetline_dev_server)
