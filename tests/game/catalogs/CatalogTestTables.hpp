#pragma once
// Catalog tables for tests: the shipped one, or hand-made sheets.
#include <string>

#include "game/catalogs/CatalogReferences.hpp"

namespace test_support {

inline game::CatalogTable ShippedTable() { return game::CatalogReferences::Instance()->GooglePlay; }

// Replaces the text of a sheet, or adds the sheet.
inline void SetSheet(game::CatalogTable& table, const std::string& name, std::string text) {
  for (auto& sheet : table._sheets) {
    if (sheet.Name == name) {
      sheet.Asset = std::move(text);
      return;
    }
  }
  table._sheets.push_back({name, std::move(text), name, {}});
}

inline void RemoveSheet(game::CatalogTable& table, const std::string& name) {
  std::erase_if(table._sheets, [&](const game::CatalogSheet& sheet) { return sheet.Name == name; });
}

}  // namespace test_support
