#pragma once
// The description of one collision shape: what a collider component hands
// to its physics body. Sizes are in the collider's own (unscaled) units;
// `scale` is the object's world scale and is baked into the shape.

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CollisionMesh.hpp"

namespace engine {

class Collider;
class CookedMesh;

enum class ShapeType { Box, Sphere, Capsule, ConvexHull, TriangleMesh };

struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  glm::vec3 size{1.0f};            // box: full edge lengths
  float radius = 0.5f;             // sphere, capsule
  float height = 2.0f;             // capsule: end to end, caps included
  int direction = 1;               // capsule axis: 0 = X, 1 = Y, 2 = Z
  CollisionMeshPtr mesh;           // convex hull, triangle mesh: shared, never copied
  // A triangle mesh cooked ahead for this mesh and scale (any other is ignored and cooked again).
  std::shared_ptr<const CookedMesh> cooked;
  bool smoothEdges = true;  // triangle mesh: contacts slide over its inner edges (see CookedMesh)

  glm::vec3 center{0.0f};                       // pose in the body's frame, in metres
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};

  float friction = 0.6f;
  float restitution = 0.0f;
  int layer = 0;
  Collider* owner = nullptr;  // reported in hits and contacts
};

}  // namespace engine
