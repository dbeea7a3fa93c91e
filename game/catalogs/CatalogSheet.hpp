#pragma once
#include <string>

#include "engine/core/Archive.hpp"

namespace game {

// One sheet of a catalog table. The settings asset names the content file that holds
// the sheet's CSV text; `Asset` is that text, read when the asset is loaded.
struct CatalogSheet {
  std::string Name;
  std::string Asset;
  std::string _sheetId;
  std::string _assetPath;

  void Visit(engine::Archive& a) {
    a.Field("Name", Name);
    a.Field("Asset", _assetPath);
    a.Field("_sheetId", _sheetId);
  }
  void OnAfterLoad();
};

}  // namespace game
