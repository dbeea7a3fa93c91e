# Installs the build into an empty prefix, checks the desktop files are where the
# freedesktop conventions put them, and starts the installed game headless with
# no content variable: it must find its content under the prefix.
#   cmake -DBUILD=<build dir> -DPREFIX=<dir> -P InstallAndRun.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" RESULT_VARIABLE code OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed with ${code}")
endif()
set(id org.streetline.Streetline)
foreach(file bin/streetline share/streetline/content/settings share/applications/${id}.desktop
        share/metainfo/${id}.metainfo.xml share/icons/hicolor/48x48/apps/${id}.png
        share/icons/hicolor/256x256/apps/${id}.png share/icons/hicolor/scalable/apps/${id}.svg)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/${id}.desktop" exec REGEX "^(Exec|Icon)=")
if(NOT exec STREQUAL "Exec=streetline;Icon=${id}")
  message(FATAL_ERROR "the desktop entry starts '${exec}'")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net "${PREFIX}/share/metainfo/${id}.metainfo.xml" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the AppStream metadata does not validate")
  endif()
endif()
# Started by name from the PATH, as a desktop entry starts it, from an unrelated folder.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=STREETLINE_CONTENT "PATH=${PREFIX}/bin:$ENV{PATH}"
                        STREETLINE_HOME=${PREFIX}/home ALSOFT_DRIVERS=null streetline --headless --seconds 2
                WORKING_DIRECTORY /tmp RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed game exited with ${code}:\n${out}${err}")
endif()
if(NOT "${out}${err}" MATCHES "content in '${PREFIX}/share/streetline/content'" OR NOT "${out}${err}" MATCHES "Load scene 'Lobby'")
  message(FATAL_ERROR "the installed game did not use its own content and reach the lobby:\n${out}${err}")
endif()
message(STATUS "installed game ran from ${PREFIX}")
