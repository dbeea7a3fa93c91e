#pragma once
// Keeps the camera in front of walls: slides its target transform along its
// local z toward the start point when something stands between them.
#include "engine/core/GameObject.hpp"

namespace engine {
class Rigidbody;
}

namespace game {

enum class CastType { Ray = 0, Sphere = 1 };

class CameraDistanceRaycaster : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _startRaycastPoint;
  CastType _castType = CastType::Ray;
  std::uint32_t _layerMask = 0xFFFFFFFFu;
  float _minDistanceFromObstacles = 0.1f;
  float _smoothCoeffTo = 100;
  float _smoothCoeffFrom = 25;
  float _spherecastRadius = 0.2f;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void LateUpdate() override;

  // Casts skip this body (the player's car) instead of hiding its colliders on another layer.
  void SetIgnoredBody(const engine::Rigidbody* body) { _ignored = body; }

  void Init();
  void Reinit();
  void ChangePreferredDistance(float newDistance);
  void ResetDefaultDistance();

  float CurrentDistance() const { return _currentDistance; }
  float PreferredDistance() const { return _preferredDistance; }

  // Distance to the first obstacle along the cast (the preferred distance when clear).
  float Measure() const;

 private:
  engine::Routine ReinitRoutine();
  engine::Routine MovePreferred(float to);
  const engine::Rigidbody* _ignored = nullptr;
  engine::RoutineHandle _waiting, _moving;
  glm::vec3 _localCastDirection{0.0f};
  float _defaultDistance = 0, _preferredDistance = 0, _currentDistance = 0;
  bool _active = true;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::CastType, {game::CastType::Ray, "Ray"}, {game::CastType::Sphere, "Sphere"});
