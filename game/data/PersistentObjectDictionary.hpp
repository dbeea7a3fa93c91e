#pragma once
// Persisted records by family key.
#include "game/data/PersistentObject.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey, engine::Visitable TValue>
using PersistentObjectDictionary = PersistentTypeDictionary<TKey, PersistentObject<TValue>, TValue>;

}  // namespace game
