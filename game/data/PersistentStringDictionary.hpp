#pragma once
// Persisted texts by family key.
#include <memory>
#include <string>

#include "game/data/PersistentString.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
class PersistentStringDictionary : public PersistentTypeDictionary<TKey, PersistentString, std::string> {
 public:
  using PersistentTypeDictionary<TKey, PersistentString, std::string>::PersistentTypeDictionary;
  using PersistentTypeDictionary<TKey, PersistentString, std::string>::GetPersistentType;

 protected:
  std::unique_ptr<PersistentString> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      std::string defaultValue) override {
    return std::make_unique<PersistentString>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
