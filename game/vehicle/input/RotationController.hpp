#pragma once
// Camera-orbit gestures: a mouse drag (or the right stick) on a desktop, a
// touch drag on a touch screen. Drags that start on the UI do not orbit.
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "game/vehicle/IRotationControl.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class RotationController : public IRotationControl {
 public:
  bool IsRotatingNow() const override { return _isRotatingNow; }
  glm::vec2 Delta() const override { return _delta; }
  virtual void Tick(float sensitivity) = 0;

  // Whether a screen point (pixels, top left origin) is over some UI element; the UI sets it.
  static inline LastingValue<std::function<bool(glm::vec2)>> IsOverUi;

 protected:
  static bool OverUi(glm::vec2 point) { return IsOverUi && IsOverUi(point); }
  bool _isRotatingNow = false;
  glm::vec2 _delta{0};
};

class DesktopRotationController : public RotationController {
 public:
  static constexpr float SensitivityCoeff = 10.0f;
  // Degrees per second of orbit at full right-stick deflection (before sensitivity).
  static constexpr float StickDegreesPerSecond = 160.0f;
  void Tick(float sensitivity) override;
};

class MobileRotationController : public RotationController {
 public:
  static constexpr float SensitivityCoeff = 0.5f;
  void Tick(float sensitivity) override;

 private:
  glm::vec2 _prevTouchPos{0};
  std::int64_t _fingerId = -1;
};

}  // namespace game
