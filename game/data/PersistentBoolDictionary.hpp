#pragma once
// Persisted booleans by family key ("purchased_cars" -> purchased_cars_12).
#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
using PersistentBoolDictionary = PersistentTypeDictionary<TKey, PersistentBool, bool>;

}  // namespace game
