#pragma once
// Bases of catalog records.
#include <cstdint>
#include <string>

#include "engine/core/Archive.hpp"

namespace game {

// A record of a map catalog, found by its id.
class Item {
 public:
  virtual ~Item() = default;
  std::int32_t Id = 0;

  virtual void Visit(engine::Archive& a) { a.Field("id", Id); }
  // Runs after every catalog is parsed, so a record may link to records of other catalogs.
  // Returns false with the reason when a link can't be made.
  virtual bool Init(std::string& error) {
    (void)error;
    return true;
  }
};

// The single settings object of an object catalog.
class ObjectItem {
 public:
  virtual ~ObjectItem() = default;
  virtual void Visit(engine::Archive& a) = 0;
  virtual bool Init(std::string& error) {
    (void)error;
    return true;
  }
};

// A row of a key/value sheet.
class KeyValueItem : public Item {
 public:
  std::string Key;
  std::string Value;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("key", Key);
    a.Field("value", Value);
  }
};

}  // namespace game
