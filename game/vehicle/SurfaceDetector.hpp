#pragma once
// The scene's registry of grounds: physics layer -> surface, with a default
// for the air and for layers nobody registered.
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
  void Visit(engine::Archive& a) override;

 protected:
  void OnAwake() override { BuildDictionary(); }

 private:
  void BuildDictionary();

  std::vector<SurfaceConfig> _configs;
  std::unordered_map<int, const SurfaceConfig*> _configsDict;
};

}  // namespace game
