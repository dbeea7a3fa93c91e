#pragma once
// Persisted date-times by family key.
#include <memory>
#include <string>

#include "game/data/PersistentDateTime.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
class PersistentDateTimeDictionary : public PersistentTypeDictionary<TKey, PersistentDateTime, DateTime> {
 public:
  using PersistentTypeDictionary<TKey, PersistentDateTime, DateTime>::PersistentTypeDictionary;
  using PersistentTypeDictionary<TKey, PersistentDateTime, DateTime>::GetPersistentType;

 protected:
  std::unique_ptr<PersistentDateTime> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      DateTime defaultValue) override {
    return std::make_unique<PersistentDateTime>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
