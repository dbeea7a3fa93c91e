/*
 * Turns a grid of roads into a lane graph and runs a traffic system over it in a fresh headless
 * runtime. The constructor sets up the scene and the system, Start hands over the target, the
 * vehicle pool and the options, and Run then steps frames and calls back after each one. The scene
 * belongs to the global Runtime, which is reset on construction and destruction, so only one world
 * can exist at a time.
 */
#pragma once
// Road layouts and a scene for traffic tests and benchmarks: a flat triangle-mesh ground in
// the runtime's active scene, a target object, and a traffic system on it.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/RoadNetwork.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace engine::test {

inline constexpr int kTrafficLayer = 9;
inline constexpr int kRoadLayer = 12;
inline constexpr int kObstacleLayer = 3;

// A square grid of `n` x `n` nodes `pitch` apart, centred on the origin.
inline RoadNetwork GridRoads(int n, float pitch, int lanes, NodeControl control) {
  RoadNetwork roads;
  // With n = 5 and pitch = 100 this is 200, so nodes run from -200 to 200 on both axes.
  const float half = (static_cast<float>(n) - 1.0f) * pitch * 0.5f;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) roads.AddNode({x * pitch - half, 0.0f, z * pitch - half}, control);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      Road r;
      r.lanesForward = r.lanesBackward = lanes;
      r.speed = 12.0f;
      if (x + 1 < n) {
        // Node ids follow the order of adding, row by row: for n = 5, x = 1, z = 2 this joins 11
        // to 12, and the road along z joins 11 to 16.
        r.from = z * n + x;
        r.to = z * n + x + 1;
        r.priority = 1;  // east-west roads have the right of way
        roads.AddRoad(r);
      }
      if (z + 1 < n) {
        r.from = z * n + x;
        r.to = (z + 1) * n + x;
        // The same Road is reused, so the priority set above must be put back.
        r.priority = 0;
        roads.AddRoad(r);
      }
    }
  return roads;
}

inline std::shared_ptr<LaneGraph> BuildGraph(const RoadNetwork& roads) {
  auto graph = std::make_shared<LaneGraph>();
  std::string error;
  if (!roads.Build(*graph, error)) throw std::runtime_error(error);
  return graph;
}

inline std::vector<TrafficVehicleType> TestPool() {
  return {{"hatchback", {1.8f, 1.5f, 4.0f}, 1100.0f, 2.0f}, {"van", {2.0f, 2.2f, 5.2f}, 2200.0f, 1.0f}};
}

struct TrafficTestWorld {
  GameObject* target = nullptr;
  PhysicsBody* ground = nullptr;
  std::unique_ptr<TrafficSystem> traffic;

  explicit TrafficTestWorld(const RoadNetwork& roads, float groundSize = 800.0f, float groundHeight = 0.0f) {
    Runtime::Reset();
    Runtime::Get().SetHeadless(true);
    Scene& scene = Runtime::Get().ActiveScene();
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    ground = AddGround(world, groundSize, 40, kRoadLayer);
    // Moves only the ground; the lanes keep height 0 from GridRoads.
    ground->SetPose({0, groundHeight, 0}, glm::quat(1, 0, 0, 0));
    target = scene.CreateObject("Target");
    traffic = std::make_unique<TrafficSystem>(world, BuildGraph(roads));
  }
  ~TrafficTestWorld() {
    // The system was built on this scene's physics world, so it must go before the reset; left to
    // the member's own destructor, it would go after.
    traffic.reset();
    Runtime::Reset();
  }

  static TrafficOptions Options() {
    TrafficOptions o;
    o.addDistance = 60.0f;
    o.removeDistance = 200.0f;
    o.trafficLayer = kTrafficLayer;
    o.groundMask = LayerMask::Bit(kRoadLayer);
    o.obstacleMask = LayerMask::Bit(kObstacleLayer);
    return o;
  }
  void Start(int maxCount, const TrafficOptions& options = Options()) {
    traffic->Initialise(target, maxCount, TestPool(), options);
  }
  PhysicsWorld& World() { return PhysicsWorld::Of(Runtime::Get().ActiveScene()); }

  // Runs whole frames; `each` sees the traffic after every fixed step.
  template <class Fn>
  void Run(float seconds, Fn&& each) {
    // Rounds to the nearest frame, since a quotient just under a whole number would otherwise lose
    // one; 1.5 s gives 75 frames.
    const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Runtime::Get().Frame(0.02);
      each();
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }
};

}  // namespace engine::test
