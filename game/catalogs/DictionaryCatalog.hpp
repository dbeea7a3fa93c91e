#pragma once
#include "game/catalogs/BaseCatalog.hpp"
#include "game/catalogs/CatalogsParser.hpp"
#include "game/catalogs/ItemMap.hpp"

namespace game {

// Records by id.
template <class T>
class DictionaryCatalog : public BaseCatalog {
 public:
  using BaseCatalog::BaseCatalog;

  const ItemMap<T>& Items() const { return _items; }
  std::size_t Count() const override { return _items.Size(); }

  bool Parse(const CatalogTable* table, std::string& error) override {
    _items = {};
    return CatalogsParser::CsvToDictionary<T>(table, SheetName(), _items, error);
  }

  // Records in row order; the first that fails stops the pass, the later ones stay unlinked.
  bool Init(std::string& error) override {
    for (auto& record : _items.Rows()) {
      if (!record->Init(error)) return false;
    }
    return true;
  }

 private:
  ItemMap<T> _items;
};

}  // namespace game
