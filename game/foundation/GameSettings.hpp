#pragma once
// What the build itself fixes: its store, its API address choice, test switches.
#include <cstdint>
#include <string>

#include "game/foundation/SingletonAsset.hpp"
#include "game/foundation/Store.hpp"

namespace game {

class GameSettings : public SingletonAsset<GameSettings> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "GameSettings", "json"};

  game::Store Store = game::Store::GooglePlay;
  bool IsTest = false;
  // The next four act only inside the editor, which the desktop build is not.
  bool SkipNewsInEditor = false;
  bool UseMockAdsInEditor = false;
  bool ForceOffline = false;
  bool MakeItBannedVersion = false;
  std::string DeviceIdInEditor;
  std::uint8_t AspHost = 1;

  void Visit(engine::Archive& a) override;

  static std::string GameVersion();
  bool IsRelease() const { return !IsTest; }
  // "{version}#{bundle code}#{AspHost}", shown on the start screen and in the options.
  std::string GetFullVersionName() const;
  std::string GetBundleCode() const;
  void SetBundleCode(std::string code) { _bundleCode = std::move(code); }

 private:
  std::string _bundleCode;
};

}  // namespace game
