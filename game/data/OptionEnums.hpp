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
// The desktop's frame cap; phones keep their 30 / 60 lock.
enum class FrameCap { Unlimited = 0, Fps30 = 1, Fps60 = 2, Fps120 = 3, Fps144 = 4 };

}  // namespace game

STREETLINE_ENUM_NAMES(game::GraphicsQualityLevel, {game::GraphicsQualityLevel::Low, "Low"},
                      {game::GraphicsQualityLevel::Medium, "Medium"}, {game::GraphicsQualityLevel::High, "High"},
                      {game::GraphicsQualityLevel::Ultra, "Ultra"});
STREETLINE_ENUM_NAMES(game::ScreenResolution, {game::ScreenResolution::Low, "Low"},
                      {game::ScreenResolution::Middle, "Middle"}, {game::ScreenResolution::High, "High"});
STREETLINE_ENUM_NAMES(game::UnitsSystem, {game::UnitsSystem::Metric, "Metric"},
                      {game::UnitsSystem::Imperial, "Imperial"});
STREETLINE_ENUM_NAMES(game::MapMode, {game::MapMode::Static, "Static"}, {game::MapMode::Rotating, "Rotating"});
STREETLINE_ENUM_NAMES(game::FrameCap, {game::FrameCap::Unlimited, "Unlimited"}, {game::FrameCap::Fps30, "30"},
                      {game::FrameCap::Fps60, "60"}, {game::FrameCap::Fps120, "120"}, {game::FrameCap::Fps144, "144"});
