/*
 * Resolves a physics layer to its surface record through a map of pointers into the config list.
 * Settings loaded by name replace the default and the list, then the map is rebuilt and wheels are
 * moved to the new records. Because wheels and map both refer to records in place, the list should
 * change only through SetConfigs.
 */
#include "game/vehicle/SurfaceDetector.hpp"

#include <utility>

#include "engine/core/Scene.hpp"
#include "game/vehicle/Wheel.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/vehicle/SurfaceSettings.hpp"

namespace game {

STREETLINE_COMPONENT(SurfaceDetector);

void SurfaceDetector::Visit(engine::Archive& a) {
  a.Field("DefaultConfig", DefaultConfig);
  a.Field("_configs", _configs);
  a.Field("_settings", _settings);
}

void SurfaceDetector::OnAwake() {
  if (!_settings.empty()) {
    UseSettings(_settings);
    return;
  }
  BuildDictionary();
}

void SurfaceDetector::UseSettings(const std::string& name) {
  _settings = name;
  SurfaceSettings settings;
  // A failed load leaves the settings at their defaults with no configs, so every layer then
  // resolves to DefaultConfig.
  SurfaceSettings::Load(name, settings);
  DefaultConfig = settings.DefaultConfig;
  SetConfigs(std::move(settings.Configs));
}

void SurfaceDetector::SetConfigs(std::vector<SurfaceConfig> configs) {
  // Wheels hold the surface they stand on: move them onto the new records of the same layers.
  std::vector<std::pair<Wheel*, int>> standing;
  // Layers are copied out as numbers before the list is replaced, since the old records go away
  // with it.
  if (engine::GameObject* object = GetGameObject(); object && object->GetScene())
    for (Wheel* wheel : object->GetScene()->FindObjectsOfType<Wheel>())
      if (wheel->IsInited()) standing.emplace_back(wheel, wheel->CurrentSurfaceConfig().Layer);
  _configs = std::move(configs);
  BuildDictionary();
  // Wheels on the shared default record are left alone; the others get their layer's new record,
  // or DefaultConfig if that layer is gone.
  for (auto [wheel, layer] : standing)
    if (&wheel->CurrentSurfaceConfig() != &Wheel::DefaultSurfaceConfig()) wheel->SetCurrentSurfaceConfig(&GetConfig(layer));
}

void SurfaceDetector::BuildDictionary() {
  _configsDict.clear();
  _configsDict.reserve(_configs.size());
  for (const SurfaceConfig& config : _configs) {
    // emplace keeps the existing entry, so the first surface listed for a layer wins and later
    // ones are only logged.
    if (!_configsDict.emplace(config.Layer, &config).second)
      engine::log::Error("[SurfaceDetector::Awake] Layer {0} has two surfaces", config.Layer);
  }
}

const SurfaceConfig& SurfaceDetector::GetConfig(int layer) const {
  const auto it = _configsDict.find(layer);
  return it == _configsDict.end() ? DefaultConfig : *it->second;
}

const SurfaceConfig& SurfaceDetector::Default() {
  // Static because a reference to it is returned and must outlive the call.
  static const SurfaceConfig plain;
  const SurfaceDetector* detector = Instance();
  return detector ? detector->DefaultConfig : plain;
}

}  // namespace game
