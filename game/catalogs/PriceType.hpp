#pragma once
#include "engine/core/EnumNames.hpp"

namespace game {

// How a price is paid: in one of the currencies, by watching an ad or by rating the game.
enum class PriceType { None = 0, Soft = 1, Hard = 2, Ads = 4, RateUs = 5 };

}  // namespace game

STREETLINE_ENUM_NAMES(game::PriceType, {game::PriceType::None, "None"}, {game::PriceType::Soft, "Soft"},
                      {game::PriceType::Hard, "Hard"}, {game::PriceType::Ads, "Ads"},
                      {game::PriceType::RateUs, "RateUs"});
