#pragma once
// The game's keyboard actions and the keys that press them.
#include <string>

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
  static std::string GetLiteral(BindCode code);
  // The bind of a code; a code outside the table logs an error and gives None.
  static const Bind& TryGetBind(BindCode code);
  // The fixed table's bind, whatever the player chose (InputBindOverrides).
  static const Bind& TableBind(BindCode code) { return TryGetBind(code); }
  // The key that presses a code now: the player's choice, else the table's.
  static int KeyFor(BindCode code);
};

}  // namespace game
