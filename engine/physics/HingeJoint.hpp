#pragma once
// A hinge from this object's Rigidbody to another (or to the world): doors,
// bonnets, boot lids. Anchor and axis are in this object's local frame;
// angles in degrees. When it breaks it raises Broken once and switches off.


#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsStepListener.hpp"

namespace engine {

class PhysicsHinge;
class PhysicsWorld;
class Rigidbody;

struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;
  void Visit(Archive& a);
};

struct HingeSpring {
  float spring = 0.0f;          // N*m per radian
  float damper = 0.0f;          // N*m per rad/s
  float targetPosition = 0.0f;  // degrees
  void Visit(Archive& a);
};

class HingeJoint : public Component, public PhysicsStepListener {
 public:
  Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
  void SetConnectedBody(Rigidbody* body);
  void SetAnchor(const glm::vec3& anchor);
  void SetAxis(const glm::vec3& axis);
  void SetLimits(bool use, const JointLimits& limits);
  void SetSpring(bool use, const HingeSpring& spring);
  void SetBreakForce(float force, float torque);

  float Angle() const;     // degrees
  float Velocity() const;  // degrees per second
  bool IsBroken() const { return _broken; }

  Event<float> Broken;  // the break force that was exceeded

  void Visit(Archive& a) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void PostPhysicsStep(float dt) override;

 private:
  void Build();
  void Release();
  void Apply();

  Ref<Rigidbody> _connectedBody;
  glm::vec3 _anchor{0.0f};
  glm::vec3 _axis{1.0f, 0.0f, 0.0f};
  bool _useLimits = false;
  JointLimits _limits;
  bool _useSpring = false;
  HingeSpring _spring;
  float _breakForce = INFINITY;
  float _breakTorque = INFINITY;

  PhysicsWorld* _world = nullptr;
  PhysicsHinge* _hinge = nullptr;
  bool _started = false;
  bool _broken = false;
};

}  // namespace engine
