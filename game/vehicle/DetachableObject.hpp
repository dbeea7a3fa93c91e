#pragma once
// A door, hood or bumper: damage near its check points wears down its hold
// until it hangs loose on one of its hinges; the hinge then breaks under
// force, when wrenched out of place, or after a while at speed, and the part
// falls off into the street.
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/GameRandom.hpp"

namespace engine {
class Collider;
class Collision;
class HingeJoint;
class Rigidbody;
}  // namespace engine

namespace game {

class DamageableObject;
class VehicleController;
class VehicleDamageController;

// One way a part may hang: a hinge at a local anchor, with optional limits,
// a spring that swings it shut, and a speed at which the wind tears it off.
struct PartJoint {
  glm::vec3 hingeAnchor{0.0f};
  glm::vec3 hingeAxis{0, 1, 0};
  bool useLimits = false;
  float minLimit = 0, maxLimit = 0, bounciness = 0;
  bool useSpring = false;
  float springTargetPosition = 0, springForce = 0, springDamper = 0;
  bool UseDetachSpeed = false;
  float springTargetPositionMaxSpeed = 0, springForceMaxSpeed = 0, maxDetachSpeed = 0;
  int carDirection = 1;
  float DetachTime = 1;

  void Visit(engine::Archive& a);
};

class DetachableObject : public engine::Component {
 public:
  float Mass = 0.1f;
  float Drag = 0;
  float AngularDrag = 0.05f;
  float LooseForce = 1.0f;  // 0: loose from the start
  float BreakForce = 25;
  std::vector<PartJoint> Joints;
  std::vector<glm::vec3> DamageCheckPoints{glm::vec3(0.0f)};
  bool UseLoseHealth = true;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void SetDamageForce(float force);
  void SetAsLoose();

  bool IsLoose() const { return _isLoose; }
  bool IsDetached() const { return _isDetached; }
  float LooseHealth() const { return _looseHealth; }
  float DetachTimer() const { return _detachTimer; }
  engine::HingeJoint* Hinge() const { return _hinge.Get(); }
  engine::Rigidbody* RB() const { return _rb.Get(); }

 private:
  void TearOff();
  bool HingeWrenched() const;

  std::vector<engine::Ref<DamageableObject>> DestroyableChilds;
  std::vector<engine::Ref<engine::Collider>> Colliders;
  engine::Ref<engine::Rigidbody> ParentBody;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::HingeJoint> _hinge;
  engine::Ref<engine::GameObject> _carObject;
  VehicleDamageController* _damageController = nullptr;
  VehicleController* _vehicle = nullptr;
  glm::vec3 OnStartJointPos{0.0f};  // the hinge point in the car's space
  glm::vec3 InitialPos{0.0f};
  const PartJoint* chosenJoint = nullptr;
  float _looseHealth = 1;
  float _detachTimer = 0;
  bool _isLoose = false;
  bool _isDetached = false;
  bool _childsKilled = false;
  bool _started = false;
  engine::Subscription _brokenSubscription;
  std::mt19937 _random = GameRandom::Stream(0xD00A);
};

}  // namespace game
