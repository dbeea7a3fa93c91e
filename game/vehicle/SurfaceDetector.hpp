#pragma once
// The scene's registry of grounds: physics layer -> surface, with a default
// for the air and for layers nobody registered. The surfaces are the scene's
// own `_configs`, or the settings asset `_settings` names.
#include <string>
#include <unordered_map>
#include <vector>

#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/vehicle/SurfaceConfig.hpp"

namespace game {

class SurfaceDetector : public LocalSingletonBehaviour<SurfaceDetector> {
 public:
  SurfaceConfig DefaultConfig;

  const SurfaceConfig& GetConfig(int layer) const;
  // The scene's default surface, or a plain one (grip 1) in a scene without a detector.
  static const SurfaceConfig& Default();

  void SetConfigs(std::vector<SurfaceConfig> configs);
  // Takes the default and the surfaces of the settings asset `name` (SurfaceSettings).
  void UseSettings(const std::string& name);
  void Visit(engine::Archive& a) override;

 protected:
  void OnAwake() override;

 private:
  void BuildDictionary();

  std::string _settings;
  std::vector<SurfaceConfig> _configs;
  std::unordered_map<int, const SurfaceConfig*> _configsDict;
};

}  // namespace game
