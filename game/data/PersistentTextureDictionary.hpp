#pragma once
// Persisted pictures by family key (cached news pictures).
#include <memory>
#include <string>

#include "game/data/PersistentTexture.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
class PersistentTextureDictionary : public PersistentTypeDictionary<TKey, PersistentTexture, engine::RgbImage> {
 public:
  using PersistentTypeDictionary<TKey, PersistentTexture, engine::RgbImage>::PersistentTypeDictionary;
  using PersistentTypeDictionary<TKey, PersistentTexture, engine::RgbImage>::GetPersistentType;

 protected:
  std::unique_ptr<PersistentTexture> GetPersistentType(const std::string& fullKey, IPersistentDataHandler& handler,
      engine::RgbImage defaultValue) override {
    return std::make_unique<PersistentTexture>(fullKey, handler, std::move(defaultValue));
  }
};

}  // namespace game
