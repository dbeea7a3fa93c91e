#pragma once
// Persisted booleans by family key ("purchased_cars" -> purchased_cars_12).
#include <memory>
#include <string>

#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
class PersistentBoolDictionary : public PersistentTypeDictionary<TKey, PersistentBool, bool> {
 public:
  using PersistentTypeDictionary<TKey, PersistentBool, bool>::PersistentTypeDictionary;
  using PersistentTypeDictionary<TKey, PersistentBool, bool>::GetPersistentType;

 protected:
  std::unique_ptr<PersistentBool> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      bool defaultValue) override {
    return std::make_unique<PersistentBool>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
