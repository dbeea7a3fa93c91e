/*
 * Fills each sheet's text from its content file after loading and hands it out by name as a view
 * into the sheet, which must therefore outlive the view and stay unchanged.
 */
#include "game/catalogs/CatalogTable.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

void CatalogSheet::OnAfterLoad() {
  if (!engine::Resources::ReadText(_assetPath, Asset))
    engine::log::Error("[CatalogSheet::OnAfterLoad] Sheet '{0}' has no text at '{1}'", Name, _assetPath);
}

std::string_view CatalogTable::GetSheetData(std::string_view sheetName) const {
  for (const CatalogSheet& sheet : _sheets) {
    if (sheet.Name == sheetName) return sheet.Asset;
  }
  engine::log::Error("[CatalogTable::GetSheetData] Sheet with name '{0}' not found!", sheetName);
  return {};
}

}  // namespace game
