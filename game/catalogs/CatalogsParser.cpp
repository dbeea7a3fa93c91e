/*
 * Holds the parts of sheet binding that don't depend on the record type, so the templates in the
 * header stay thin. Text is fetched first, then each row is bound through a CsvRowReader, and a
 * key/value sheet is turned into a single row and bound the same way.
 */
#include "game/catalogs/CatalogsParser.hpp"

#include <unordered_set>

#include "engine/core/Log.hpp"

namespace game {

bool CatalogsParser::SheetText(const CatalogTable* table, std::string_view sheetName, std::string_view& text,
                               std::string& error) {
  if (!table) {
    error = "no catalog table for this store, sheet '" + std::string(sheetName) + "' can't be read";
    return false;
  }
  text = table->GetSheetData(sheetName);
  return true;
}

bool CatalogsParser::BindRow(const CsvRow& row, std::string_view sheetName,
                             const std::function<void(engine::Archive&)>& visit, std::string& error) {
  CsvRowReader reader(row);
  visit(reader);
  if (!reader.Failed()) return true;
  error = "Sheet '" + std::string(sheetName) + "'";
  if (row.Line() > 0) error += ", line " + std::to_string(row.Line());
  error += ": " + reader.Error();
  return false;
}

void CatalogsParser::LogDuplicateId(std::string_view sheetName, std::int32_t id) {
  engine::log::Error("[CatalogsParser::CsvToDictionary] Sheet '{0}' already contains id '{1}'", sheetName, id);
}

bool CatalogsParser::KeyValueRow(const ItemMap<KeyValueItem>& items, std::string_view sheetName, CsvRow& row,
                                 std::string& error) {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  std::unordered_set<std::string_view> seen;
  for (const KeyValueItem& item : items.All()) {
    // The header lookup keeps the first of two equal names, so a repeated key would otherwise be
    // ignored silently.
    if (!seen.insert(item.Key).second) {
      error = "Sheet '" + std::string(sheetName) + "' has the key '" + item.Key + "' twice";
      return false;
    }
    keys.push_back(item.Key);
    values.push_back(item.Value);
  }
  // Items (speed, 5) and (name, x) become the columns speed, name over the cells 5, x.
  row = CsvRow(std::make_shared<const CsvHeader>(std::move(keys)), std::move(values));
  return true;
}

}  // namespace game
