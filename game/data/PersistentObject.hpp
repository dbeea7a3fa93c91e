#pragma once
// A persisted record, kept as compact JSON of its declared fields (Visit).
// Reading fills a copy of the default object: members the stored JSON lacks
// keep the default's values.
#include <string>

#include "engine/core/JsonArchive.hpp"
#include "game/data/PersistentType.hpp"
#include "game/data/StoredText.hpp"

namespace game {

template <engine::Visitable T>
class PersistentObject : public PersistentType<T> {
 public:
  using PersistentType<T>::PersistentType;
  using PersistentType<T>::SetValue;

 protected:
  std::optional<T> GetValue(const std::string& key, IPersistentDataHandler& handler) override {
    const std::string text = handler.GetString(key);
    T object = this->DefaultValue();
    std::string error;
    if (engine::json::Populate(text, object, &error)) return object;
    return stored_text::ReportUnreadable("PersistentObject", key, text, error);
  }

  void SetValue(const std::string& key, const T& value, IPersistentDataHandler& handler) override {
    T copy = value;  // writing visits the fields, which takes a mutable record
    handler.SetString(key, engine::json::Write(copy));
  }
};

}  // namespace game
