#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// One day of the daily reward calendar; ids run 1..N.
class DailyItem : public RewardingItem {};

}  // namespace game
