#pragma once
// What the customization window is opened with: the tab, the car, the car's
// catalog look and limits, and the working copy of the player's stored look.
#include <cstdint>

#include "engine/core/EnumNames.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/ui/IWindowParameters.hpp"

namespace game {

class CarCustomizationItem;

enum class CustomizationTabType : std::uint8_t { Color = 0, Suspension = 1, Wheels = 2 };

struct CustomizationParameters : WindowTabulatedParameters<CustomizationTabType> {
  CustomizationParameters() = default;
  // The car's catalog look and a copy of the player's stored one.
  CustomizationParameters(CustomizationTabType type, std::int32_t carId);

  std::int32_t CarId = 0;
  const CarCustomizationItem* CarData = nullptr;
  CustomizationData UserData;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::CustomizationTabType, {game::CustomizationTabType::Color, "Color"},
                      {game::CustomizationTabType::Suspension, "Suspension"},
                      {game::CustomizationTabType::Wheels, "Wheels"});
