#pragma once
// Persisted pictures by family key (cached news pictures).
#include "game/data/PersistentTexture.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
using PersistentTextureDictionary = PersistentTypeDictionary<TKey, PersistentTexture, engine::Image>;

}  // namespace game
