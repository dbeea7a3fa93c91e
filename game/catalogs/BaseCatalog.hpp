#pragma once
#include <string>
#include <string_view>

namespace game {

class CatalogTable;

// One catalog read from one sheet of the catalog table.
class BaseCatalog {
 public:
  BaseCatalog(std::string className, std::string sheetName)
      : _className(std::move(className)), _sheetName(std::move(sheetName)) {}
  virtual ~BaseCatalog() = default;

  const std::string& SheetName() const { return _sheetName; }
  // The catalog's class name, as error lines name it ("CarData").
  const std::string& ClassName() const { return _className; }

  // Replaces the records with those of the sheet; false with the reason when the sheet
  // can't be read, the records then stay empty.
  virtual bool Parse(const CatalogTable* table, std::string& error) = 0;
  // Links records once every catalog is parsed.
  virtual bool Init(std::string& error) {
    (void)error;
    return true;
  }
  virtual std::size_t Count() const = 0;

 private:
  std::string _className;
  std::string _sheetName;
};

}  // namespace game
