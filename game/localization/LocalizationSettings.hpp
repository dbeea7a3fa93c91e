#pragma once
// Settings asset "LocalizationSettings": the table and the language to fall back on.
#include <string>

#include "engine/core/Archive.hpp"
#include "game/foundation/SingletonAsset.hpp"

namespace game {

class LocalizationSettings : public SingletonAsset<LocalizationSettings> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "LocalizationSettings", "json"};

  std::string DefaultLanguage = "English";
  // The table's text, read from the content file the asset names under "Asset".
  std::string Table;
  // Only the tools that fetch the table use these.
  std::string _tableId;
  std::string _sheetId;
  std::string _assetFolder;
  std::string _assetPath;

  void Visit(engine::Archive& a) override {
    a.Field("DefaultLanguage", DefaultLanguage);
    a.Field("Asset", _assetPath);
    a.Field("_tableId", _tableId);
    a.Field("_sheetId", _sheetId);
    a.Field("_assetFolder", _assetFolder);
  }
  void OnAfterLoad();
};

}  // namespace game
