/*
 * Reads and writes the game's settings record and builds the version name from it.
 */
#include "game/foundation/GameSettings.hpp"

#include <fmt/format.h>

namespace game {

void GameSettings::Visit(engine::Archive& a) {
  // These strings are the record's field names, so renaming one loses its stored value.
  a.Field("Store", Store);
  a.Field("IsTest", IsTest);
  a.Field("SkipNewsInEditor", SkipNewsInEditor);
  a.Field("UseMockAdsInEditor", UseMockAdsInEditor);
  a.Field("ForceOffline", ForceOffline);
  a.Field("MakeItBannedVersion", MakeItBannedVersion);
  a.Field("DeviceIdInEditor", DeviceIdInEditor);
  a.Field("AspHost", AspHost);
  a.Field("_bundleCode", _bundleCode);
}

std::string GameSettings::GameVersion() { return STREETLINE_VERSION; }

std::string GameSettings::GetFullVersionName() const {
  // An empty bundle code and a host numbered 1 give the version followed by "#0#1".
  return fmt::format("{0}#{1}#{2}", GameVersion(), GetBundleCode(), static_cast<int>(AspHost));
}

std::string GameSettings::GetBundleCode() const { return _bundleCode.empty() ? "0" : _bundleCode; }

}  // namespace game
