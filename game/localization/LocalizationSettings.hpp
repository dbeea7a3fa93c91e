#pragma once
// Settings asset "LocalizationSettings": the table and the language to fall back on.
#include <memory>
#include <string>

#include "engine/core/Archive.hpp"

namespace game {

class LocalizationSettings {
 public:
  std::string DefaultLanguage = "English";
  // The table's text; the asset names the content file it is read from.
  std::string Asset;
  // Only the tools that fetch the table use these.
  std::string _tableId;
  std::string _sheetId;
  std::string _assetFolder;
  std::string _assetPath;

  void Visit(engine::Archive& a) {
    a.Field("DefaultLanguage", DefaultLanguage);
    a.Field("Asset", _assetPath);
    a.Field("_tableId", _tableId);
    a.Field("_sheetId", _sheetId);
    a.Field("_assetFolder", _assetFolder);
  }

  // settings/LocalizationSettings.json under `contentDir` with the table's text read;
  // problems are logged and leave the defaults.
  static std::unique_ptr<LocalizationSettings> Load(const std::string& contentDir);
  // The shipped asset, loaded on first use.
  static const LocalizationSettings& Instance();
};

}  // namespace game
