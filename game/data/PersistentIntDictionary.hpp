#pragma once
// Persisted integers by family key ("engine_levels" -> engine_levels_3).
#include <memory>
#include <string>

#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
class PersistentIntDictionary : public PersistentTypeDictionary<TKey, PersistentInt, std::int32_t> {
 public:
  using PersistentTypeDictionary<TKey, PersistentInt, std::int32_t>::PersistentTypeDictionary;
  using PersistentTypeDictionary<TKey, PersistentInt, std::int32_t>::GetPersistentType;

 protected:
  std::unique_ptr<PersistentInt> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      std::int32_t defaultValue) override {
    return std::make_unique<PersistentInt>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
