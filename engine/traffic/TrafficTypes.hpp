#pragma once
// Plain records of the traffic package: its options, the kinds of car it
// spawns, one traffic car and the running counts.

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.hpp"

namespace engine {

class PhysicsBody;

// One kind of traffic car: its box and how often it is picked.
struct TrafficVehicleType {
  std::string name;
  glm::vec3 size{1.8f, 1.5f, 4.3f};  // width, height, length
  float mass = 1200.0f;
  float weight = 1.0f;
};

struct TrafficOptions {
  float addDistance = 120.0f;     // cars appear no nearer than this to the target
  float removeDistance = 250.0f;  // and go once farther than this
  int spawnsPerStep = 2;
  float viewHalfAngleDegrees = 60.0f;  // the default view test: a cone ahead of the target
  int trafficLayer = 0;
  std::uint32_t groundMask = LayerMask::All;
  std::uint32_t obstacleMask = 0;  // moving non-traffic bodies cars brake for (the player's car)
  // Car following (intelligent-driver model).
  float minimumGap = 2.5f;  // bumper to bumper when stopped, m
  float timeGap = 1.2f;     // s
  float acceleration = 2.0f;
  float comfortableBraking = 3.0f;
  float maximumBraking = 8.0f;
  // Signals: green then amber for each of the two phases.
  float greenSeconds = 7.0f;
  float amberSeconds = 2.0f;
  // A car cut off from its road by a hit: how soon it stops.
  float crashedDrag = 1.2f;
  // A wreck is towed away once unseen this long, so it does not block its lane for good.
  float wreckSeconds = 8.0f;
  float stuckSeconds = 10.0f;
  // Bodies of cars that nothing moving is near (no body but traffic within `farReach`) are
  // set where their car is only every this many steps and sleep in between, so the physics
  // does next to nothing for them; the car itself still drives every step. 1: every step.
  int farBodySteps = 1;
  float farReach = 30.0f;
  std::uint32_t seed = 1;
};

struct TrafficCar {
  std::uint32_t id = 0;
  int type = 0;
  PhysicsBody* body = nullptr;
  int shapeId = 0;
  int path = -1;
  int nextPath = -1;  // chosen on entering a path
  float s = 0.0f;
  float speed = 0.0f;
  float lateral = 0.0f;  // offset left of the centre line while changing lanes
  float halfLength = 2.15f;
  float halfWidth = 0.9f;
  float speedFactor = 1.0f;  // some drivers are a little quicker than others
  bool crashed = false;   // hit: now an ordinary physical body
  float crashedSeconds = 0.0f;
  int heldMovement = -1;  // the movement whose way it holds
  float stationarySeconds = 0.0f;
  bool countedStuck = false;
  bool waitingForSignal = false;  // held by a red light, or queued behind a car that is
  float obstacleGap = 1e9f;  // to a non-traffic body ahead, from the last probe
  float obstacleSpeed = 0.0f;
  float laneChangeCooldown = 0.0f;
  bool resting = false;     // stood still since its last pose: its body sleeps
  bool bodyBehind = false;  // far from everything, its body was left where an earlier step put it
  std::uint32_t moves = 0;  // poses given to its body, so followers can skip a car that stands
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct TrafficStats {
  int alive = 0;
  std::uint64_t spawned = 0;
  std::uint64_t spawnedInView = 0;
  std::uint64_t removedByDistance = 0;
  std::uint64_t removedByDensity = 0;
  std::uint64_t removedWrecks = 0;
  std::uint64_t cleared = 0;
  std::uint64_t crashes = 0;            // cars turned physical by a hit
  std::uint64_t trafficCollisions = 0;  // pairs of driving cars whose boxes began to overlap
  std::uint64_t stuck = 0;              // cars that stood still longer than stuckSeconds, red lights aside
  std::uint64_t laneChanges = 0;
};

}  // namespace engine
