/*
 * Produces a rotating flag and an orbit delta, from the mouse and right stick in one class and
 * from a single tracked finger in the other. The desktop class works each tick out afresh, while
 * the mobile one follows its finger from the Began phase until it lifts. The delta can be nonzero
 * while the flag is false, so a reader must check the flag first.
 */
#include "game/vehicle/input/RotationController.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {

void DesktopRotationController::Tick(float sensitivity) {
  const InputHelper& input = InputHelper::Instance();
  _isRotatingNow = input.GetMouseButton(0) && !OverUi(input.MousePosition());
  _delta = glm::vec2(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")) * sensitivity * SensitivityCoeff;
  // A gamepad orbits with its right stick, in degrees per second rather than per pixel.
  const glm::vec2 stick(input.GetAxis("LookX"), input.GetAxis("LookY"));
  if (glm::length(stick) > 0.01f) {
    _isRotatingNow = true;
    // A stick reports a held position, not a movement, so it is scaled by frame time: full
    // deflection at sensitivity 1 turns 1.6 degrees in a 0.01 s frame.
    _delta = stick * sensitivity * StickDegreesPerSecond * engine::Time::UnscaledDeltaTime();
  }
}

void MobileRotationController::Tick(float sensitivity) {
  const engine::Input* device = engine::Input::Current();
  if (!device) return;
  const auto& touches = device->Touches();
  if (_isRotatingNow) {
    // Cleared first and set again only if the finger is found still down, so a finger missing from
    // the list also ends the drag.
    _isRotatingNow = false;
    for (const auto& touch : touches) {
      if (touch.FingerId != _fingerId) continue;
      if (touch.Phase == engine::TouchPhase::Ended || touch.Phase == engine::TouchPhase::Canceled) break;
      _delta = (touch.Position - _prevTouchPos) * sensitivity * SensitivityCoeff;
      _prevTouchPos = touch.Position;
      _isRotatingNow = true;
      break;
    }
    return;
  }
  for (const auto& touch : touches) {
    if (touch.Phase != engine::TouchPhase::Began) continue;
    if (OverUi(touch.Position)) return;
    _isRotatingNow = true;
    // Clears the last delta of the previous drag, which would otherwise be applied again on the
    // first frame.
    _delta = glm::vec2(0);
    _fingerId = touch.FingerId;
    _prevTouchPos = touch.Position;
    return;
  }
}

}  // namespace game
