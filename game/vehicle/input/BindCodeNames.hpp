/*
 * Ties the BindCode values to text, so data can name an action instead of holding its number.
 */
#pragma once
// Bind codes by name, for templates ("_bind": "HandBrake").
#include "engine/core/EnumNames.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

// Templates hold these strings, so changing one breaks the data that uses it. A new code needs its
// own pair here to be usable by name.
STREETLINE_ENUM_NAMES(game::BindCode, {game::BindCode::None, "None"}, {game::BindCode::Acceleration, "Acceleration"},
                      {game::BindCode::Brake, "Brake"}, {game::BindCode::Right, "Right"},
                      {game::BindCode::Left, "Left"}, {game::BindCode::HandBrake, "HandBrake"},
                      {game::BindCode::Nitro, "Nitro"}, {game::BindCode::Pause, "Pause"},
                      {game::BindCode::Reset, "Reset"}, {game::BindCode::Repair, "Repair"},
                      {game::BindCode::Map, "Map"}, {game::BindCode::Wheel, "Wheel"},
                      {game::BindCode::Sound, "Sound"}, {game::BindCode::Abs, "Abs"},
                      {game::BindCode::Esp, "Esp"});
