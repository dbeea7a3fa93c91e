#pragma once
// The arrow that points the way to the end of the current navigation route,
// turned in the screen plane from the camera's view. Hidden with no route and
// while a race runs.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/foundation/Lasting.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class PointerView : public engine::Component {
 public:
  // The points of the current route; empty without one. The path finder sets it.
  static inline LastingValue<std::function<std::vector<glm::vec3>()>> RoutePoints;
  // Whether a race runs now; the race controller sets it.
  static inline LastingValue<std::function<bool()>> IsRaceActive;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void LateUpdate() override;

  void Init(engine::Transform* cam);
  bool IsInited() const { return _isInited; }
  // Degrees from the screen's up to the target seen from the camera; positive when it lies to the left.
  static float SignedAngle(const glm::vec3& targetInCamera);

 private:
  void Hide();
  engine::Ref<engine::GameObject> _pointer;
  engine::Transform* _camera = nullptr;
  bool _isInited = false;
};

// An arrow drawn turned by its object's rotation about the screen's forward axis.
class DirectionArrowGraphic : public engine::Graphic {
 public:
  void Populate(engine::UiDrawList& list, float alpha) override;
};

}  // namespace game
