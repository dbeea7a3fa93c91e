#pragma once
// The grounds of the game's scenes as a settings asset
// (settings/SurfaceSettings.json): the default surface and one per ground
// layer, with its grip and the effects and sounds of a wheel on it. A scene's
// SurfaceDetector names the asset, so the city and the proving ground share it.
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "game/vehicle/SurfaceConfig.hpp"

namespace game {

struct SurfaceSettings {
  static constexpr const char* kGameSurfaces = "SurfaceSettings";
  static constexpr float kMaxStiffness = 2.0f;
  static constexpr int kLayerCount = 32;

  SurfaceConfig DefaultConfig;
  std::vector<SurfaceConfig> Configs;

  void Visit(engine::Archive& a) {
    a.Field("DefaultConfig", DefaultConfig);
    a.Field("Configs", Configs);
  }

  // Loads and checks settings/<name>.json: an entry with a layer outside
  // 0..31, a grip outside (0, 2] or a layer already taken is left out with an
  // error naming the file and the entry. False (logged) when the file is
  // missing or unreadable; `out` is then the plain default (grip 1 everywhere).
  static bool Load(const std::string& name, SurfaceSettings& out);
};

}  // namespace game
