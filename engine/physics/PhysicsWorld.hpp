#pragma once
// The scene's physics: Bullet's discrete dynamics world behind a small API.
// One per scene (a SceneSystem): the frame loop calls FixedStep every 0.02 s
// and AfterFixedStep to deliver contact and trigger callbacks.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneSystem.hpp"
#include "engine/physics/LayerCollisionMatrix.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class PhysicsHinge;
class PhysicsStepListener;

class PhysicsWorld : public SceneSystem {
 public:
  struct Impl;

  // Bullet sub-steps per fixed step, measured in PhysicsStepTest (a 1200 kg
  // 1.8 x 1.4 x 4.5 m box sliding at 30 m/s over a triangle-mesh ground; a
  // 1 m box dropped 10 m), with split impulses and inner-edge smoothing on:
  //   1 (1/50 s):  sinks 14 mm, vertical jitter 0.28 m/s, drop bottoms at 0.42 m
  //   2 (1/100 s): sinks 5 mm, jitter 0.15 m/s
  //   4 (1/200 s): sinks 0.8 mm, jitter 0.05 m/s, drop bottoms at 0.43 m
  //   8 (1/400 s): sinks 0.2 mm, jitter 0.02 m/s
  // 4 is the first count where a car at speed neither visibly sinks nor shakes.
  static constexpr int kDefaultSubSteps = 4;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The scene's world, created on first use.
  static PhysicsWorld& Of(Scene& scene);

  void FixedStep(float dt) override;
  void AfterFixedStep() override;

  void SetGravity(const glm::vec3& gravity);
  glm::vec3 Gravity() const;
  void SetSubSteps(int subSteps);
  int SubSteps() const;
  // Seconds of the last FixedStep (0 before the first).
  float LastStepDelta() const;

  // The layer matrix; changes apply to bodies already in the world.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  const LayerCollisionMatrix& Layers() const;

  PhysicsBody* CreateBody(BodyType type);
  // Removes it from the world at once; pending callbacks for it are dropped.
  void DestroyBody(PhysicsBody* body);
  bool Contains(const PhysicsBody* body) const;

  // A hinge between `a` and `b` (b may be null: hinged to the world), at
  // `anchor` and about `axis`, both in a's local frame.
  PhysicsHinge* CreateHinge(PhysicsBody& a, PhysicsBody* b, const glm::vec3& anchor, const glm::vec3& axis);
  void DestroyHinge(PhysicsHinge* hinge);

  void AddStepListener(PhysicsStepListener* listener);
  void RemoveStepListener(PhysicsStepListener* listener);

  // Queries. Directions need not be normalised; a zero direction hits nothing.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) const;
  // Raycast for the many short rays one body casts in a step (a car's wheels): the world
  // gathers what lies around `body` once per step and tests each ray against only that.
  // The same hit as Raycast.
  bool RaycastNearBody(const PhysicsBody& body, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                       float maxDistance, const QueryFilter& filter) const;
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) const;
  bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) const;
  // A capsule between the centres of its two caps, swept along `direction`.
  bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                   RaycastHit& hit, float maxDistance = kInfiniteDistance, const QueryFilter& filter = {}) const;
  // Shapes touching the volume: one hit record each (point and normal unset).
  std::vector<RaycastHit> OverlapSphere(const glm::vec3& center, float radius, const QueryFilter& filter = {}) const;
  // A capsule between the centres of its two caps.
  std::vector<RaycastHit> OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                         const QueryFilter& filter = {}) const;
  std::vector<RaycastHit> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                     const QueryFilter& filter = {}) const;
  // The broadphase bounds of every dynamic and kinematic body passing the filter. It walks
  // only the moving bodies, never the scenery: a caller with many sweeps for a few movers
  // checks these first and sweeps only where one is near.
  struct BodyBounds {
    PhysicsBody* body = nullptr;
    std::uint32_t layers = 0;  // the layers of its shapes
    glm::vec3 min{0.0f}, max{0.0f};
  };
  void MovingBodyBounds(const QueryFilter& filter, std::vector<BodyBounds>& out) const;

  Impl& Internal() { return *_impl; }

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
