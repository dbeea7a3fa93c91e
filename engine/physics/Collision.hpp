#pragma once
// The record passed to collision callbacks, always seen from the body that
// receives it ("this"); "other" is the body it touches.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class PhysicsBody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider into this one
  float separation = 0.0f;             // negative while penetrating
  float impulse = 0.0f;                // N*s along the normal, summed over the fixed step
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  std::vector<ContactPoint> contacts;
  // Velocity of the other body minus this one's at the first contact (m/s), taken
  // before the solver separated them: it points into this body in a head-on hit.
  glm::vec3 relativeVelocity{0.0f};
  // Total impulse the contacts applied to this body during the fixed step (N*s).
  glm::vec3 impulse{0.0f};
  Collider* collider = nullptr;    // the other collider (of the first contact)
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  PhysicsBody* body = nullptr;     // the other physics body
  PhysicsBody* thisBody = nullptr;
};

}  // namespace engine
