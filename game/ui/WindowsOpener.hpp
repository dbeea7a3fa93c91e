#pragma once
#include <cstdint>

namespace game {

// Opens windows that several screens lead to.
class WindowsOpener {
 public:
  // The offer window for a car; true once it is asked to open.
  static bool TryShowOffer(std::int32_t carId);
};

}  // namespace game
