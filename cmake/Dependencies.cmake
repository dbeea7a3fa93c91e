# Every library of the engine layer, from Debian's packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
# Debian's BulletConfig.cmake is broken; pkg-config is not.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(GLM REQUIRED IMPORTED_TARGET glm)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

add_library(streetline_deps INTERFACE)
target_include_directories(streetline_deps INTERFACE ${RECAST_INCLUDE_DIR})
target_compile_definitions(streetline_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)
target_link_libraries(streetline_deps INTERFACE
  fmt::fmt spdlog::spdlog nlohmann_json::nlohmann_json SQLite::SQLite3
  SDL2::SDL2 ${OPENAL_LIBRARY} Freetype::Freetype OpenSSL::Crypto OpenSSL::SSL
  PkgConfig::BULLET PkgConfig::EPOXY PkgConfig::GLM PkgConfig::STB
  ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY}
  Threads::Threads ${CMAKE_DL_LIBS})
# libcurl is opened at run time by the transfer thread (engine/net/CurlLibrary): headers only.
target_include_directories(streetline_deps INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
target_include_directories(streetline_deps INTERFACE ${OPENAL_INCLUDE_DIR})
