#include "game/localization/LocalizationSettings.hpp"

#include "engine/core/Log.hpp"
#include "game/catalogs/ContentFiles.hpp"

namespace game {

std::unique_ptr<LocalizationSettings> LocalizationSettings::Load(const std::string& contentDir) {
  auto settings = std::make_unique<LocalizationSettings>();
  if (!ReadSettingsAsset(contentDir, "LocalizationSettings", *settings)) return settings;
  if (!ReadContentFile(contentDir, settings->_assetPath, settings->Asset))
    engine::log::Error("[LocalizationSettings::Load] Table '{0}' not found in '{1}'", settings->_assetPath, contentDir);
  return settings;
}

const LocalizationSettings& LocalizationSettings::Instance() { return ShippedAsset<LocalizationSettings>(); }

}  // namespace game
