#pragma once
// The camera-orbit gesture of the player, read by the chase camera.
#include <glm/vec2.hpp>

namespace game {

class IRotationControl {
 public:
  virtual ~IRotationControl() = default;
  virtual bool IsRotatingNow() const = 0;
  virtual glm::vec2 Delta() const = 0;
};

}  // namespace game
