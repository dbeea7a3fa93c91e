#pragma once
// Persisted date-times by family key.
#include "game/data/PersistentDateTime.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
using PersistentDateTimeDictionary = PersistentTypeDictionary<TKey, PersistentDateTime, DateTime>;

}  // namespace game
