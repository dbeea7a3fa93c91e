#pragma once
// City traffic around a target object: cars are spawned on the lane graph
// outside an add distance and out of view, drive at lane speed with a safe
// gap, change lanes to pass, yield at nodes, and are removed beyond a remove
// distance. Driving cars are kinematic bodies of the physics world that sit on
// the ground found by a ray; a car hit by anything else becomes an ordinary
// dynamic body and brakes to a stop.
//
// It runs inside each physics step (a PhysicsStepListener) once Initialise
// has been called; SetDensity and ClearArea are the game's controls.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/PhysicsBodyOwner.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/LaneGraph.hpp"
#include "engine/traffic/TrafficIntersections.hpp"
#include "engine/traffic/TrafficTypes.hpp"

namespace engine {

class TrafficSpawnPoints;

// A rotation whose +Z is `forward` (flattened onto the plane of `up`) and +Y is `up`.
glm::quat FacingOf(const glm::vec3& forward, const glm::vec3& up);

class TrafficSystem : public PhysicsStepListener, public PhysicsBodyOwner {
 public:
  // The graph must be finalized.
  TrafficSystem(PhysicsWorld& world, std::shared_ptr<const LaneGraph> graph);
  ~TrafficSystem() override;
  TrafficSystem(const TrafficSystem&) = delete;
  TrafficSystem& operator=(const TrafficSystem&) = delete;

  // Starts traffic around `target` with up to `maxCount` cars of the pool;
  // the density starts at `maxCount`.
  void Initialise(Ref<GameObject> target, int maxCount, std::vector<TrafficVehicleType> pool,
                  const TrafficOptions& options);
  bool IsInitialised() const { return _initialised; }
  // How many cars are kept alive (clamped to 0..maxCount); 0 stops adding.
  void SetDensity(int density);
  int Density() const { return _density; }
  // Removes at once every car within `radius` of `centre`.
  void ClearArea(const glm::vec3& centre, float radius);
  // Whether a sphere is seen; by default a cone ahead of the target.
  using ViewTest = std::function<bool(const glm::vec3& centre, float radius)>;
  void SetViewTest(ViewTest test) { _viewTest = std::move(test); }
  bool InView(const glm::vec3& centre, float radius) const;

  // The game follows cars with meshes through these.
  std::function<void(const TrafficCar&)> onSpawned;
  std::function<void(const TrafficCar&)> onRemoved;

  // Drivers outside the package (the player, a bot) ask for the way through a
  // node like traffic cars do; ids from kExternalDriver up are theirs.
  static constexpr std::uint32_t kExternalDriver = 0x80000000u;
  bool ReservePassage(std::uint32_t driver, int movement);
  void ReleasePassage(std::uint32_t driver, int movement);

  const std::vector<std::unique_ptr<TrafficCar>>& Cars() const { return _cars; }
  const TrafficCar* FindByBody(const PhysicsBody* body) const;
  const TrafficStats& Stats() const { return _stats; }
  const LaneGraph& Graph() const { return *_graph; }
  const TrafficIntersections& Intersections() const { return *_intersections; }
  const std::vector<TrafficVehicleType>& Pool() const { return _pool; }
  const TrafficOptions& Options() const { return _options; }

  void PrePhysicsStep(float dt) override;
  void OnPhysicsContact(ContactPhase phase, const Collision& collision) override;

 private:
  struct Leader {
    float gap = 1e9f;
    float speed = 0.0f;
    const TrafficCar* car = nullptr;
  };
  bool TargetPose(glm::vec3& position, glm::vec3& forward) const;
  void IndexCars();
  void SpawnCars(const glm::vec3& target);
  bool TrySpawnAt(int path, float s);
  void RemoveCars(const glm::vec3& target);
  void Remove(std::size_t index);
  void Drive(TrafficCar& car, float dt);
  Leader FindLeader(const TrafficCar& car) const;
  Leader StopLineLeader(TrafficCar& car);
  bool HigherPriorityApproaching(int movement) const;
  void TryChangeLane(TrafficCar& car, const Leader& leader);
  bool LaneHasRoom(int path, float s, float behind, float ahead, std::uint32_t except) const;
  // No body of the obstacle layers (the player, a bot) in the lane from `behind` to `ahead` of `s`.
  bool ClearOfObstacles(int path, float s, float behind, float ahead, float halfWidth) const;
  void Advance(TrafficCar& car, float distance);
  int ChooseNext(int path);
  void ProbeObstacle(TrafficCar& car);
  // The moving bodies that are no driving traffic car (the player, bots, wrecks), taken once
  // a step: a sweep or overlap runs only where one of them is near, so most cars need none.
  struct ObstacleBounds {
    glm::vec3 min{0.0f}, max{0.0f};
    std::uint32_t layers = 0;
  };
  void GatherObstacles();
  // Whether one of them on `layers` touches the box.
  bool ObstacleWithin(const glm::vec3& min, const glm::vec3& max, std::uint32_t layers) const;
  // Poses the car where it now is on its path and moves its body there (see farBodySteps);
  // a car standing where it stood keeps its pose and its body sleeps, so the physics does no
  // work for it until it moves.
  void Place(TrafficCar& car, bool still, float lateralRate);
  // Sets the car's pose from its place on the path and the ground under it.
  void PlaceOnGround(TrafficCar& car, float lateralRate);
  struct GroundSample {
    bool known = false;
    float height = 0.0f;
    glm::vec3 up{0.0f, 1.0f, 0.0f};
  };
  static constexpr float kGroundSpacing = 2.0f;
  // The ground under sample `index` of a path, cast the first time it is asked for.
  GroundSample GroundAt(int path, int index);
  void Crash(TrafficCar& car);
  void FollowWreck(TrafficCar& car, float dt);
  void CountTrafficCollisions();
  void UpdateStuck(TrafficCar& car, float dt);
  float Accelerate(const TrafficCar& car, float desired, const Leader& leader) const;

  PhysicsWorld& _world;
  std::shared_ptr<const LaneGraph> _graph;
  std::unique_ptr<TrafficIntersections> _intersections;
  std::unique_ptr<TrafficSpawnPoints> _spawnPoints;
  TrafficOptions _options;
  std::vector<TrafficVehicleType> _pool;
  Ref<GameObject> _target;
  ViewTest _viewTest;
  bool _initialised = false;
  int _maxCount = 0;
  int _density = 0;
  std::uint32_t _nextId = 1;
  std::uint64_t _step = 0;
  bool _haveTarget = false;  // and where it is, for this step
  glm::vec3 _targetPosition{0.0f};
  std::mt19937 _random;
  std::vector<std::unique_ptr<TrafficCar>> _cars;
  std::unordered_map<const PhysicsBody*, TrafficCar*> _byBody;
  // Per path, the driving cars on it sorted by distance along it.
  std::vector<std::vector<TrafficCar*>> _onPath;
  std::vector<int> _touchedPaths;
  std::vector<std::vector<GroundSample>> _ground;  // per path, filled as cars drive it
  std::vector<std::pair<std::uint32_t, std::uint32_t>> _overlapping;  // pairs seen overlapping last step
  std::vector<ObstacleBounds> _obstacles;
  std::vector<const TrafficCar*> _byX;  // scratch for CountTrafficCollisions
  std::vector<PhysicsWorld::BodyBounds> _bodyBounds;  // scratch for GatherObstacles
  TrafficStats _stats;
};

}  // namespace engine
