/*
 * Builds small worlds and steps them for the tests: a body is created in the world, given its
 * layer and shape and, for a box, its pose, and the caller gets a plain pointer to it. Step then
 * runs the simulation, and a Recorder set as a body's owner gathers the contact and trigger
 * reports for later checks. GroundMesh yields just the shape description, so a scene-based rig can
 * take the mesh from it.
 */
#pragma once
// Small builders for physics tests: a triangle-mesh ground, boxes, and an
// owner that records what the world reports.

#include <vector>

#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsBodyOwner.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine::test {

// A square grid of `cells` x `cells` quads, `size` metres across, centred on the origin at y = 0.
inline ShapeDesc GroundMesh(float size, int cells) {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  const float step = size / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) vertices.emplace_back(-size / 2 + x * step, 0.0f, -size / 2 + z * step);
  const auto row = static_cast<std::uint32_t>(cells + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      const std::uint32_t i = z * row + x;
      // Both triangles wind so that their normals point up (+Y). With cells = 2 a row has 3
      // vertices, and the first quad gives 0, 3, 1 and 1, 3, 4.
      indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  ShapeDesc d;
  d.type = ShapeType::TriangleMesh;
  d.mesh = MakeCollisionMesh(std::move(vertices), std::move(indices));
  return d;
}

inline PhysicsBody* AddGround(PhysicsWorld& world, float size = 200.0f, int cells = 20, int layer = 0) {
  PhysicsBody* ground = world.CreateBody(BodyType::Static);
  ShapeDesc d = GroundMesh(size, cells);
  d.layer = layer;
  ground->SetLayer(layer);
  ground->AddShape(d);
  return ground;
}

inline PhysicsBody* AddBox(PhysicsWorld& world, BodyType type, const glm::vec3& position, const glm::vec3& size,
                           float mass = 1.0f, int layer = 0) {
  PhysicsBody* body = world.CreateBody(type);
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.size = size;
  d.layer = layer;
  body->SetLayer(layer);
  body->AddShape(d);
  body->SetPose(position, glm::quat(1, 0, 0, 0));
  // For body types other than Dynamic the mass argument is ignored.
  if (type == BodyType::Dynamic) body->SetMass(mass);
  return body;
}

// AfterFixedStep follows each single FixedStep, not the whole run. At the default dt, 50 steps
// make one second.
inline void Step(PhysicsWorld& world, int steps, float dt = 0.02f) {
  for (int i = 0; i < steps; ++i) {
    world.FixedStep(dt);
    world.AfterFixedStep();
  }
}

struct Recorder : PhysicsBodyOwner {
  struct Entry {
    ContactPhase phase;
    PhysicsBody* other;
    Collision collision;
  };
  std::vector<Entry> contacts;
  std::vector<Entry> triggers;
  void OnPhysicsContact(ContactPhase phase, const Collision& c) override { contacts.push_back({phase, c.body, c}); }
  void OnPhysicsTrigger(ContactPhase phase, PhysicsBody& other, Collider*) override {
    // Trigger entries carry an empty Collision, so only their phase and other mean anything.
    triggers.push_back({phase, &other, {}});
  }
  int Count(const std::vector<Entry>& list, ContactPhase phase) const {
    int n = 0;
    for (const auto& e : list) n += e.phase == phase;
    return n;
  }
};

}  // namespace engine::test
