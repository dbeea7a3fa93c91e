# The game as a Linux user installs it.
add_test(NAME Install.IntoAPrefixAndStartTheInstalledGame
         COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-prefix
                 -P ${CMAKE_CURRENT_LIST_DIR}/InstallAndRun.cmake)
