#pragma once
// Sheets of a catalog table bound to records.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/catalogs/CatalogTable.hpp"
#include "game/catalogs/CsvParser.hpp"
#include "game/catalogs/CsvRowReader.hpp"
#include "game/catalogs/Item.hpp"
#include "game/catalogs/ItemMap.hpp"

namespace game {

class CatalogsParser {
 public:
  // Every row of the sheet as a record of T, by id in row order. A repeated id is logged
  // and the later row dropped. Returns false with the reason when the sheet can't be read
  // (no table, a short line, a cell that does not convert).
  template <class T>
  static bool CsvToDictionary(const CatalogTable* table, std::string_view sheetName, ItemMap<T>& out,
                              std::string& error);

  // A key/value sheet ("id", "key", "value") bound to one object, keys as field names.
  template <class T>
  static bool CsvToObject(const CatalogTable* table, std::string_view sheetName, T& out, std::string& error);

 private:
  static bool SheetText(const CatalogTable* table, std::string_view sheetName, std::string_view& text,
                        std::string& error);
  static bool BindRow(const CsvRow& row, std::string_view sheetName, const std::function<void(engine::Archive&)>& visit,
                      std::string& error);
  static void LogDuplicateId(std::string_view sheetName, std::int32_t id);
  static bool KeyValueRow(const ItemMap<KeyValueItem>& items, std::string_view sheetName, CsvRow& row,
                          std::string& error);
};

template <class T>
bool CatalogsParser::CsvToDictionary(const CatalogTable* table, std::string_view sheetName, ItemMap<T>& out,
                                     std::string& error) {
  std::string_view text;
  if (!SheetText(table, sheetName, text, error)) return false;
  ItemMap<T> items;
  CsvRows rows = CsvParser::Parse(text);
  CsvRow row;
  while (rows.Next(row)) {
    auto record = std::make_unique<T>();
    if (!BindRow(row, sheetName, [&](engine::Archive& a) { record->Visit(a); }, error)) return false;
    const std::int32_t id = record->Id;
    if (!items.Insert(std::move(record))) LogDuplicateId(sheetName, id);
  }
  if (rows.Failed()) {
    error = "Sheet '" + std::string(sheetName) + "': " + rows.Error();
    return false;
  }
  out = std::move(items);
  return true;
}

template <class T>
bool CatalogsParser::CsvToObject(const CatalogTable* table, std::string_view sheetName, T& out, std::string& error) {
  ItemMap<KeyValueItem> items;
  if (!CsvToDictionary(table, sheetName, items, error)) return false;
  CsvRow row;
  if (!KeyValueRow(items, sheetName, row, error)) return false;
  T object;
  if (!BindRow(row, sheetName, [&](engine::Archive& a) { object.Visit(a); }, error)) return false;
  out = std::move(object);
  return true;
}

}  // namespace game
