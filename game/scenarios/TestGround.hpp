#pragma once
// A flat proving ground for driving scenarios, tests and benchmarks: one
// triangle-mesh square with the default surface, and cars spawned on it.
#include <glm/vec3.hpp>

namespace engine {
class Scene;
class MeshCollider;
}  // namespace engine

namespace game {

class CarController;
struct CarUpgrades;

class TestGround {
 public:
  static constexpr int kGroundLayer = 8;

  // A `size` x `size` m square of `cells` x `cells` quads centred on the origin at y = 0.
  static engine::MeshCollider* Build(engine::Scene& scene, float size = 6000.0f, int cells = 60);
  // The car template of `carId`, initialised (stock upgrades) and facing +Z; null when it does not exist.
  static CarController* SpawnCar(engine::Scene& scene, int carId, const glm::vec3& position);
};

}  // namespace game
