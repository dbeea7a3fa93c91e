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

// What a proving ground is made of: the ground layer (its surface comes from
// the game's surface settings) and its grade (rise over run, climbing to +Z).
struct ProvingGround {
  int layer = 8;  // Layers::Asphalt
  float grade = 0;
};

class TestGround {
 public:
  static constexpr int kGroundLayer = 8;
  // Big enough for a top-speed run of minutes: 14 km from the start line to the far edge.
  static constexpr float kSize = 15000.0f;
  static constexpr int kCells = 150;

  // A `size` x `size` m square of `cells` x `cells` quads centred on the origin
  // (at y = 0 when flat), with the game's surfaces registered.
  static engine::MeshCollider* Build(engine::Scene& scene, float size = kSize, int cells = kCells,
                                     const ProvingGround& ground = {});
  // What a window shows of it: the ground drawn in ten-metre squares, so speed and slides
  // can be seen, and the game's chase camera on `car`.
  static void AddView(engine::Scene& scene, engine::MeshCollider& ground, CarController& car);
  // The car template of `carId`, initialised (stock upgrades) and facing +Z; null when it does not exist.
  static CarController* SpawnCar(engine::Scene& scene, int carId, const glm::vec3& position);
};

}  // namespace game
