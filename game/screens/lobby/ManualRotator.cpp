/*
 * Turns a target object by drag input in two stages of the frame. Update lets the rotation
 * controller read the input; LateUpdate adds its horizontal delta to a stored yaw and eases the
 * target towards it. The stored angles are the goal, while the target's own rotation is the eased
 * state.
 */
#include "game/screens/lobby/ManualRotator.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/input/RotationController.hpp"
#include "game/vehicle/input/VehicleInput.hpp"

namespace game {

STREETLINE_COMPONENT(ManualRotator);

// Both are defined here because the header only forward-declares RotationController, and the
// unique_ptr member needs the full type to destroy it.
ManualRotator::ManualRotator() = default;
ManualRotator::~ManualRotator() = default;

void ManualRotator::Visit(engine::Archive& a) {
  a.Field("_target", _target);
  a.Field("_inertia", _inertia);
  a.Field("_ignoredWindowsTypes", _ignoredWindowsTypes);
}

void ManualRotator::SetRotationController(std::unique_ptr<RotationController> controller) {
  _rotationController = std::move(controller);
}

void ManualRotator::Start() {
  if (_target) _currentRotation = _target->GetTransform().LocalEulerAngles();
  // A controller set before Start is kept; otherwise the platform decides which one is made.
  if (!_rotationController) {
    if (ApplicationHelper::IsMobilePlatform()) _rotationController = std::make_unique<MobileRotationController>();
    else _rotationController = std::make_unique<DesktopRotationController>();
  }
}

void ManualRotator::Update() {
  // The sensitivity option as the profile keeps it (its default before a profile is loaded).
  if (_rotationController) _rotationController->Tick(VehicleInput::Sensitivity);
}

// False when there is no windows controller or no current window, so dragging works then.
bool ManualRotator::IgnoredWindowOpen() const {
  const WindowsController* windows = WindowsController::Instance();
  const WindowSimple* current = windows ? windows->CurrentWindow() : nullptr;
  return current && std::find(_ignoredWindowsTypes.begin(), _ignoredWindowsTypes.end(), current->Data.Type) !=
                        _ignoredWindowsTypes.end();
}

glm::quat ManualRotator::Ease(const glm::quat& current, const glm::quat& wanted, float deltaTime, float inertia) {
  // At inertia 7 a frame of 1/60 s covers about 0.12 of the remaining way. The clamp stops frames
  // longer than 1/7 s from overshooting.
  return glm::slerp(current, wanted, std::clamp(deltaTime * inertia, 0.0f, 1.0f));
}

void ManualRotator::LateUpdate() {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  engine::Transform& transform = target->GetTransform();
  glm::quat wanted{1, 0, 0, 0};
  if (IgnoredWindowOpen()) {
    // Clearing the yaw drops the earlier drag, so the car does not swing back to it once the
    // window closes. The wanted rotation stays at identity meanwhile.
    _currentRotation.y = 0;
  } else {
    if (_rotationController && _rotationController->IsRotatingNow()) _currentRotation.y += _rotationController->Delta().x;
    wanted = engine::QuatFromEuler(_currentRotation);
  }
  transform.SetLocalRotation(Ease(transform.LocalRotation(), wanted, engine::Time::DeltaTime(), _inertia));
}

}  // namespace game
