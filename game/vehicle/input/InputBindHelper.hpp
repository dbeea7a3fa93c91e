#pragma once
// The game's keyboard actions and the keys that press them.
#include <string>

#include "engine/core/EnumNames.hpp"

namespace game {

enum class BindCode {
  None = 0, Acceleration = 1, Brake = 2, Right = 3, Left = 4, HandBrake = 5, Nitro = 6, Pause = 7,
  Reset = 8, Repair = 9, Map = 10, Wheel = 11, Sound = 12, Abs = 13, Esp = 14,
};

class InputBindHelper {
 public:
  struct Bind {
    BindCode code;
    int key;
    const char* label;
  };

  static bool GetBind(BindCode code);
  static bool GetBindDown(BindCode code);
  static bool GetBindUp(BindCode code);
  // The bound key's name in the player's language.
  static std::string GetLiteral(BindCode code);
  static std::string LocalizedKeyName(const std::string& name);
  // The bind of a code; a code outside the table logs an error and gives None.
  static const Bind& TryGetBind(BindCode code);
  // The fixed table's bind, whatever the player chose (InputBindOverrides).
  static const Bind& TableBind(BindCode code) { return TryGetBind(code); }
  // The key that presses a code now: the player's choice, else the table's.
  static int KeyFor(BindCode code);
};

}  // namespace game

// Bind codes by name, for templates ("_bind": "HandBrake").
STREETLINE_ENUM_NAMES(game::BindCode, {game::BindCode::None, "None"}, {game::BindCode::Acceleration, "Acceleration"},
                      {game::BindCode::Brake, "Brake"}, {game::BindCode::Right, "Right"},
                      {game::BindCode::Left, "Left"}, {game::BindCode::HandBrake, "HandBrake"},
                      {game::BindCode::Nitro, "Nitro"}, {game::BindCode::Pause, "Pause"},
                      {game::BindCode::Reset, "Reset"}, {game::BindCode::Repair, "Repair"},
                      {game::BindCode::Map, "Map"}, {game::BindCode::Wheel, "Wheel"},
                      {game::BindCode::Sound, "Sound"}, {game::BindCode::Abs, "Abs"},
                      {game::BindCode::Esp, "Esp"});
