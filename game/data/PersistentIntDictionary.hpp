#pragma once
// Persisted integers by family key ("engine_levels" -> engine_levels_3).
#include <cstdint>

#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
using PersistentIntDictionary = PersistentTypeDictionary<TKey, PersistentInt, std::int32_t>;

}  // namespace game
