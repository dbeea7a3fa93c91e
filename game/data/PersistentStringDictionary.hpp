#pragma once
// Persisted texts by family key.
#include <string>

#include "game/data/PersistentString.hpp"
#include "game/data/PersistentTypeDictionary.hpp"

namespace game {

template <class TKey>
using PersistentStringDictionary = PersistentTypeDictionary<TKey, PersistentString, std::string>;

}  // namespace game
