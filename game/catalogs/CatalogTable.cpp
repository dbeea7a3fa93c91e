#include "game/catalogs/CatalogTable.hpp"

#include "engine/core/Log.hpp"
#include "game/catalogs/ContentFiles.hpp"

namespace game {

std::string_view CatalogTable::GetSheetData(std::string_view sheetName) const {
  for (const CatalogSheet& sheet : _sheets) {
    if (sheet.Name == sheetName) return sheet.Asset;
  }
  engine::log::Error("[CatalogTable::GetSheetData] Sheet with name '{0}' not found!", sheetName);
  return {};
}

bool CatalogTable::LoadAssets(const std::string& contentDir) {
  bool complete = true;
  for (CatalogSheet& sheet : _sheets) {
    if (!ReadContentFile(contentDir, sheet._assetPath, sheet.Asset)) {
      engine::log::Error("[CatalogTable::LoadAssets] Sheet '{0}' has no text at '{1}'", sheet.Name, sheet._assetPath);
      complete = false;
    }
  }
  return complete;
}

}  // namespace game
