/*
 * Publishes the settings object only once its whole parse has succeeded, so readers never see a
 * half-filled one.
 */
#pragma once
#include <memory>

#include "game/catalogs/BaseCatalog.hpp"
#include "game/catalogs/CatalogsParser.hpp"

namespace game {

// One settings object read from a key/value sheet.
template <class T>
class ObjectCatalog : public BaseCatalog {
 public:
  using BaseCatalog::BaseCatalog;

  // Null until a parse succeeds.
  const T* Items() const { return _items.get(); }
  std::size_t Count() const override { return _items ? 1 : 0; }

  bool Parse(const CatalogTable* table, std::string& error) override {
    // Dropped first, so a failed reparse leaves null, not old values; pointers from Items() end
    // here.
    _items.reset();
    auto object = std::make_unique<T>();
    if (!CatalogsParser::CsvToObject<T>(table, SheetName(), *object, error)) return false;
    _items = std::move(object);
    return true;
  }

  // With no object there is nothing to link, which counts as success.
  bool Init(std::string& error) override { return !_items || _items->Init(error); }

 private:
  std::unique_ptr<T> _items;
};

}  // namespace game
