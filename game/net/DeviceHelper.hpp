#pragma once
// This device's identity for the server: the machine's id, kept private (never logged).
#include <string>

namespace game {

class DeviceHelper {
 public:
  // The game settings' DeviceIdInEditor when set; else the machine id
  // (/etc/machine-id) hashed with the game's name, so the raw id never leaves.
  static std::string GetDeviceId();
};

}  // namespace game
