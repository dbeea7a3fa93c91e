#pragma once
#include <cstdint>

#include "game/ui/IWindowParameters.hpp"

namespace game {

// The car an offer window sells.
struct OfferParameters : IWindowParameters {
  std::int32_t CarId = 0;
};

}  // namespace game
