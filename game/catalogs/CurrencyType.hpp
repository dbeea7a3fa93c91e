#pragma once
#include "engine/core/EnumNames.hpp"

namespace game {

// The two currencies of the profile; the number is the item id of a currency reward.
enum class CurrencyType { None = 0, Soft = 1, Hard = 2 };

}  // namespace game

STREETLINE_ENUM_NAMES(game::CurrencyType, {game::CurrencyType::None, "None"}, {game::CurrencyType::Soft, "Soft"},
                      {game::CurrencyType::Hard, "Hard"});
