/*
 * Pairs each kind of reward with its name; in RewardingItem the kind decides how ItemId is read.
 */
#pragma once
#include "engine/core/EnumNames.hpp"

namespace game {

// What a reward grants.
enum class ItemType { None = 0, Currency = 1, Car = 2, NoAds = 3 };

}  // namespace game

STREETLINE_ENUM_NAMES(game::ItemType, {game::ItemType::None, "None"}, {game::ItemType::Currency, "Currency"},
                      {game::ItemType::Car, "Car"}, {game::ItemType::NoAds, "NoAds"});
