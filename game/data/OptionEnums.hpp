#pragma once
// The choices of the options screen that are kept as enumerations.
#include "engine/core/EnumNames.hpp"

namespace game {

// Picks one of the engine's quality levels (0..3).
enum class GraphicsQualityLevel { Low = 0, Medium = 1, High = 2, Ultra = 3 };
// Share of the phone's screen that is rendered: 0.4, 0.7 or all of it.
enum class ScreenResolution { Low = 0, Middle = 1, High = 2 };
enum class UnitsSystem { Metric = 0, Imperial = 1 };
// Whether the mini map turns with the car.
enum class MapMode { Static = 0, Rotating = 1 };

}  // namespace game

STREETLINE_ENUM_NAMES(game::GraphicsQualityLevel, {game::GraphicsQualityLevel::Low, "Low"},
                      {game::GraphicsQualityLevel::Medium, "Medium"}, {game::GraphicsQualityLevel::High, "High"},
                      {game::GraphicsQualityLevel::Ultra, "Ultra"});
STREETLINE_ENUM_NAMES(game::ScreenResolution, {game::ScreenResolution::Low, "Low"},
                      {game::ScreenResolution::Middle, "Middle"}, {game::ScreenResolution::High, "High"});
STREETLINE_ENUM_NAMES(game::UnitsSystem, {game::UnitsSystem::Metric, "Metric"},
                      {game::UnitsSystem::Imperial, "Imperial"});
STREETLINE_ENUM_NAMES(game::MapMode, {game::MapMode::Static, "Static"}, {game::MapMode::Rotating, "Rotating"});
