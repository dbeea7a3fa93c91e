#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Archive.hpp"
#include "game/catalogs/CatalogSheet.hpp"

namespace game {

// The sheets of one store's catalogs. `_tableId` and `_assetFolder` only tell the
// design tools where the sheets come from.
class CatalogTable {
 public:
  std::string _tableId;
  std::string _assetFolder;
  std::vector<CatalogSheet> _sheets;

  void Visit(engine::Archive& a) {
    a.Field("_tableId", _tableId);
    a.Field("_assetFolder", _assetFolder);
    a.Field("_sheets", _sheets);
  }

  // The CSV text of the first sheet with this exact name; empty (and logged) when none.
  std::string_view GetSheetData(std::string_view sheetName) const;
};

}  // namespace game
