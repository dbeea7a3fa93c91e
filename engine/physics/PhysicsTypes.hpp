#pragma once
// Plain value types shared by the physics world, its components and queries.
// Units: metres, kilograms, seconds, newtons; angles in radians unless a name
// says degrees.

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class PhysicsBody;

// How AddForce and friends change the motion of a body.
enum class ForceMode {
  Force,           // N, spread over the step: dv = F / m * dt
  Acceleration,    // m/s^2, mass ignored: dv = a * dt
  Impulse,         // N*s, at once: dv = J / m
  VelocityChange,  // m/s, at once, mass ignored
};

// Freeze bits of a rigid body, combined as a mask (10 = freeze X and Z position).
namespace RigidbodyConstraints {
inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t FreezePositionX = 2;
inline constexpr std::uint32_t FreezePositionY = 4;
inline constexpr std::uint32_t FreezePositionZ = 8;
inline constexpr std::uint32_t FreezeRotationX = 16;
inline constexpr std::uint32_t FreezeRotationY = 32;
inline constexpr std::uint32_t FreezeRotationZ = 64;
inline constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// Whether a query reports trigger volumes.
enum class QueryTriggerInteraction { Ignore, Collide };

namespace LayerMask {
inline constexpr std::uint32_t All = 0xFFFFFFFFu;
inline constexpr std::uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
}  // namespace LayerMask

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// One hit of a ray or shape cast.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;    // the component, when the shape belongs to one
  Rigidbody* rigidbody = nullptr;  // the body the collider is attached to, if dynamic or kinematic
  PhysicsBody* body = nullptr;     // the physics body that was hit
  int shapeIndex = 0;              // which shape of that body
  int layer = 0;
};

// What a query leaves out besides the layers outside its mask.
struct QueryFilter {
  std::uint32_t layerMask = LayerMask::All;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
  const PhysicsBody* ignoreBody = nullptr;  // e.g. the car a wheel belongs to
};

}  // namespace engine
