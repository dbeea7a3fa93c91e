# `cmake --install`: the game, its content, and its desktop entry, icons and
# AppStream metadata where the freedesktop conventions put them. The game finds
# its content at <prefix>/share/streetline/content next to <prefix>/bin.
include(GNUInstallDirs)
set(STREETLINE_APP_ID org.streetline.Streetline)

install(TARGETS streetline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/streetline/content)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${STREETLINE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${STREETLINE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/content/icons/streetline-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${STREETLINE_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/content/icons/streetline.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${STREETLINE_APP_ID}.svg)
