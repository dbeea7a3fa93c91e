#pragma once
// Turns the lobby's car by dragging, easing it towards the dragged yaw; while
// one of the listed windows is open the car turns back to its rest pose.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.hpp"
#include "game/ui/WindowType.hpp"

namespace game {

class RotationController;

class ManualRotator : public engine::Component {
 public:
  ManualRotator();
  ~ManualRotator() override;
  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The target's rotation after easing from `current` towards `wanted` over a frame of `deltaTime`.
  static glm::quat Ease(const glm::quat& current, const glm::quat& wanted, float deltaTime, float inertia);
  glm::vec3 CurrentRotation() const { return _currentRotation; }
  // Stands in for the drag reader (tests).
  void SetRotationController(std::unique_ptr<RotationController> controller);

 private:
  bool IgnoredWindowOpen() const;
  engine::Ref<engine::GameObject> _target;
  float _inertia = 7;
  std::vector<WindowType> _ignoredWindowsTypes;
  std::unique_ptr<RotationController> _rotationController;
  glm::vec3 _currentRotation{0};
};

}  // namespace game
