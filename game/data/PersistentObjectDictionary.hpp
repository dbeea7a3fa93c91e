#pragma once
// Persisted records by family key.
#include <memory>
#include <string>

#include "game/data/PersistentObject.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey, engine::Visitable TValue>
class PersistentObjectDictionary : public PersistentTypeDictionary<TKey, PersistentObject<TValue>, TValue> {
  using Base = PersistentTypeDictionary<TKey, PersistentObject<TValue>, TValue>;

 public:
  using Base::PersistentTypeDictionary;
  using Base::GetPersistentType;

 protected:
  std::unique_ptr<PersistentObject<TValue>> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      TValue defaultValue) override {
    return std::make_unique<PersistentObject<TValue>>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
