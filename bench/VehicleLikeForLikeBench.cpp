// Cost per car and physics step, like for like: our bare wheel car (a body on
// four WheelColliders), our full game car (CarController, Wheels, the same
// colliders) and Bullet's btRaycastVehicle, in the same world (a 1 km
// triangle-mesh ground of 200 x 200 quads, 200 static box buildings), at the
// same 0.02 s step with the same Bullet sub-steps and the same bounding-box
// refresh (static boxes are not refreshed). Every car casts four rays per
// step: Bullet's vehicle is updated once per step, as ours are, instead of on
// every sub-step. The workload is steady: each car circles at 12 m/s on its
// own patch of ground, far from the buildings, for the whole timed loop (the
// grounded and kph counters show it). Instructions per car-step come from the
// hardware counter (see InstructionCounter.hpp for the callgrind recipe where
// there is none). LikeForLikeRatio prints our cars' cost over Bullet's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/InstructionCounter.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/scenarios/TestGround.hpp"
#include "game/vehicle/Wheel.hpp"
#include "tests/engine/physics/TestCar.hpp"

namespace {

constexpr float kGroundSize = 1000.0f;
constexpr int kGroundCells = 200;
constexpr int kBuildings = 200;
constexpr float kStep = 0.02f;
constexpr float kCruise = 12.0f;        // m/s
constexpr float kSteerDegrees = 8.0f;   // a circle of about 19 m on a 2.6 m wheelbase
constexpr int kWarmUpSteps = 300;       // up to speed and into the circle before the clock starts
constexpr int kGameCarId = 2;

// Buildings in two bands beyond |z| = 290; the cars' circles stay inside |z| < 250.
glm::vec3 BuildingPosition(int i) {
  const int column = i % 20, row = i / 20;
  const float z = (row < 5 ? -1.0f : 1.0f) * (300.0f + static_cast<float>(row % 5) * 40.0f);
  return {-475.0f + static_cast<float>(column) * 50.0f, 10.0f, z};
}

// Car i starts on a 10 x 10 grid, 45 m apart: circles never meet.
glm::vec3 CarStart(int i) {
  return {-202.5f + static_cast<float>(i % 10) * 45.0f, 0.6f, -202.5f + static_cast<float>(i / 10) * 45.0f};
}

// The same cruise law for every car: a drive force from the speed error.
float CruiseForce(float speed) { return std::clamp(1500.0f * (kCruise - speed), -500.0f, 3000.0f); }

struct Figures {
  double groundedFraction = 0;  // of all wheels, at the end of the loop
  double meanKph = 0;
};

// One world of ours: a fresh runtime scene with the ground and the buildings.
engine::Scene& OurWorld() {
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::Runtime::Get().SetHeadless(true);
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  engine::test::MakeGround(scene, kGroundSize, kGroundCells);
  for (int i = 0; i < kBuildings; ++i) {
    engine::GameObject* b = scene.CreateObject("Building");
    b->GetTransform().SetPosition(BuildingPosition(i));
    b->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 20});
  }
  return scene;
}

class BareFleet {
 public:
  explicit BareFleet(int cars) : _scene(OurWorld()), _world(engine::PhysicsWorld::Of(_scene)) {
    for (int i = 0; i < cars; ++i) {
      _cars.push_back(std::make_unique<engine::test::TestCar>(_scene, CarStart(i)));
      for (auto* w : _cars.back()->wheels) w->ConfigureVehicleSubsteps(40.0f, 13, 8);
      _cars.back()->wheels[0]->SetSteerAngle(kSteerDegrees);
      _cars.back()->wheels[1]->SetSteerAngle(kSteerDegrees);
    }
  }
  ~BareFleet() { engine::Runtime::Reset(); }
  int Cars() const { return static_cast<int>(_cars.size()); }
  void Step() {
    for (auto& car : _cars) car->Drive(CruiseForce(car->ForwardSpeed()) * 0.5f * 0.34f);
    _world.FixedStep(kStep);
    _world.AfterFixedStep();
  }
  Figures Measure() const {
    Figures f;
    for (const auto& car : _cars) {
      for (auto* w : car->wheels) f.groundedFraction += w->IsGrounded() ? 0.25 : 0.0;
      f.meanKph += car->Speed() * 3.6;
    }
    f.groundedFraction /= Cars();
    f.meanKph /= Cars();
    return f;
  }

 private:
  engine::Scene& _scene;
  engine::PhysicsWorld& _world;
  std::vector<std::unique_ptr<engine::test::TestCar>> _cars;
};

class GameFleet {
 public:
  explicit GameFleet(int cars) : _scene(OurWorld()), _world(engine::PhysicsWorld::Of(_scene)) {
    for (int i = 0; i < cars; ++i) {
      game::CarController* car = game::TestGround::SpawnCar(_scene, kGameCarId, CarStart(i) - glm::vec3(0, 0.4f, 0));
      if (!car) continue;
      _drivers.push_back(std::make_unique<game::ScriptedDriver>());
      _drivers.back()->horizontal = 0.3f;
      car->MovementControl = _drivers.back().get();
      _cars.push_back(car);
    }
    _wheels = _scene.FindObjectsOfType<game::Wheel>();
  }
  ~GameFleet() {
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }
  int Cars() const { return static_cast<int>(_cars.size()); }
  // Everything that runs per physics step: the cars' components, then the world.
  void Step() {
    for (std::size_t i = 0; i < _cars.size(); ++i)
      _drivers[i]->acceleration = std::clamp((kCruise - _cars[i]->SpeedInMps()) * 0.5f, 0.0f, 1.0f);
    for (game::CarController* car : _cars) car->FixedUpdate();
    for (game::Wheel* wheel : _wheels) wheel->FixedUpdate();
    _world.FixedStep(kStep);
    _world.AfterFixedStep();
  }
  Figures Measure() const {
    Figures f;
    for (game::Wheel* w : _wheels) f.groundedFraction += w->IsGrounded() ? 1.0 : 0.0;
    f.groundedFraction /= std::max<std::size_t>(_wheels.size(), 1);
    for (game::CarController* car : _cars) f.meanKph += car->SpeedInKph();
    f.meanKph /= std::max(Cars(), 1);
    return f;
  }

 private:
  engine::Scene& _scene;
  engine::PhysicsWorld& _world;
  std::vector<game::CarController*> _cars;
  std::vector<std::unique_ptr<game::ScriptedDriver>> _drivers;
  std::vector<game::Wheel*> _wheels;
};

class BulletFleet {
 public:
  explicit BulletFleet(int cars) {
    _world.setGravity(btVector3(0, -9.81f, 0));
    _world.setForceUpdateAllAabbs(false);  // as our world: static boxes are not refreshed every sub-step
    const engine::ShapeDesc ground = engine::test::GroundMesh(kGroundSize, kGroundCells);
    for (const auto& v : ground.mesh->vertices) _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    _indices.assign(ground.mesh->indices.begin(), ground.mesh->indices.end());
    _mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(_indices.size() / 3), _indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(ground.mesh->vertices.size()), _vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    _shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(_mesh.get(), true));
    AddBody(_shapes.back().get(), 0.0f, btVector3(0, 0, 0));
    _shapes.push_back(std::make_unique<btBoxShape>(btVector3(10, 10, 10)));
    btCollisionShape* building = _shapes.back().get();
    for (int i = 0; i < kBuildings; ++i) {
      const glm::vec3 p = BuildingPosition(i);
      AddBody(building, 0.0f, btVector3(p.x, p.y, p.z));
    }
    // The bare car's box: 1.8 x 0.8 x 4.2 m, its centre 0.2 m above the wheel mounts.
    _shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.1f)));
    btCollisionShape* chassisShape = _shapes.back().get();
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 35000.0f / 300.0f;  // Bullet's stiffness is per kilogram carried
    tuning.m_maxSuspensionForce = 20000.0f;
    for (int i = 0; i < cars; ++i) {
      const glm::vec3 p = CarStart(i);
      btRigidBody* chassis = AddBody(chassisShape, engine::test::TestCar::kMass, btVector3(p.x, p.y + 0.2f, p.z));
      chassis->setActivationState(DISABLE_DEACTIVATION);
      _vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, chassis, &_raycaster));
      btRaycastVehicle& v = *_vehicles.back();
      v.setCoordinateSystem(0, 1, 2);
      const btVector3 mounts[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
      for (int w = 0; w < 4; ++w)
        v.addWheel(mounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.34f, tuning, w < 2);
      // Bullet's steering is about +Y with the axle pointing -X: negative turns toward +X, as our positive.
      v.setSteeringValue(-kSteerDegrees * SIMD_RADS_PER_DEG, 0);
      v.setSteeringValue(-kSteerDegrees * SIMD_RADS_PER_DEG, 1);
    }
  }
  ~BulletFleet() {
    for (auto& b : _bodies) _world.removeRigidBody(b.get());
  }
  int Cars() const { return static_cast<int>(_vehicles.size()); }
  void Step() {
    for (auto& v : _vehicles) {
      const float force = CruiseForce(v->getCurrentSpeedKmHour() / 3.6f) * 0.5f;
      v->applyEngineForce(force, 2);
      v->applyEngineForce(force, 3);
      v->updateVehicle(kStep);  // four casts, once per step
    }
    const float h = kStep / engine::PhysicsWorld::kDefaultSubSteps;
    for (int i = 0; i < engine::PhysicsWorld::kDefaultSubSteps; ++i) _world.stepSimulation(h, 0);
  }
  Figures Measure() const {
    Figures f;
    for (const auto& v : _vehicles) {
      for (int w = 0; w < v->getNumWheels(); ++w) f.groundedFraction += v->getWheelInfo(w).m_raycastInfo.m_isInContact;
      f.meanKph += std::abs(v->getCurrentSpeedKmHour());
    }
    f.groundedFraction /= 4.0 * Cars();
    f.meanKph /= Cars();
    return f;
  }

 private:
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    _states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
    _bodies.push_back(
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, _states.back().get(), shape, inertia)));
    _world.addRigidBody(_bodies.back().get());
    return _bodies.back().get();
  }

  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher{&_configuration};
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
  std::vector<btScalar> _vertices;
  std::vector<int> _indices;
  std::unique_ptr<btTriangleIndexVertexArray> _mesh;
  std::vector<std::unique_ptr<btCollisionShape>> _shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> _states;
  std::vector<std::unique_ptr<btRigidBody>> _bodies;
  btDefaultVehicleRaycaster _raycaster{&_world};
  std::vector<std::unique_ptr<btRaycastVehicle>> _vehicles;
};

// The timed loop; callgrind's --toggle-collect='*TimedSteps*' counts only this.
template <class Fleet>
[[gnu::noinline]] void TimedSteps(Fleet& fleet, int steps) {
  for (int i = 0; i < steps; ++i) fleet.Step();
}

// Up to speed and into the circle, outside the counted loop.
template <class Fleet>
[[gnu::noinline]] void WarmUp(Fleet& fleet) {
  for (int i = 0; i < kWarmUpSteps; ++i) fleet.Step();
}

struct Cost {
  double nsPerCarStep = 0;
  double instructionsPerCarStep = 0;  // 0 without a hardware counter
  Figures figures;
};

template <class Fleet>
Cost Measure(Fleet& fleet, int steps) {
  WarmUp(fleet);
  bench::InstructionCounter counter;
  const auto start = std::chrono::steady_clock::now();
  counter.Start();
  TimedSteps(fleet, steps);
  const double instructions = static_cast<double>(counter.Stop());
  const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  const double carSteps = static_cast<double>(steps) * std::max(fleet.Cars(), 1);
  return {ns / carSteps, instructions / carSteps, fleet.Measure()};
}

// The benchmark library's clock drives the loop; one Measure per batch of steps.
template <class Fleet>
void LikeForLike(benchmark::State& state) {
  Fleet fleet(static_cast<int>(state.range(0)));
  constexpr int kStepsPerIteration = 50;
  double instructions = 0;
  int iterations = 0;
  WarmUp(fleet);
  for (auto _ : state) {
    bench::InstructionCounter counter;
    counter.Start();
    TimedSteps(fleet, kStepsPerIteration);
    instructions += static_cast<double>(counter.Stop());
    ++iterations;
  }
  const double carSteps = static_cast<double>(iterations) * kStepsPerIteration * std::max(fleet.Cars(), 1);
  // Seconds per car-step (printed with an SI prefix: 7.1u is 7.1 us).
  state.counters["s_per_car_step"] =
      benchmark::Counter(carSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (instructions > 0) state.counters["instr_per_car_step"] = instructions / carSteps;
  const Figures f = fleet.Measure();
  state.counters["grounded"] = f.groundedFraction;
  state.counters["kph"] = f.meanKph;
  state.counters["car_steps"] = carSteps;
}

// Our cars' cost over Bullet's vehicle at 20 cars: time always, instructions when counted.
void LikeForLikeRatio(benchmark::State& state) {
  constexpr int kCars = 20, kSteps = 500;
  for (auto _ : state) {
    Cost bullet, bare, gameCar;
    {
      BulletFleet fleet(kCars);
      bullet = Measure(fleet, kSteps);
    }
    {
      BareFleet fleet(kCars);
      bare = Measure(fleet, kSteps);
    }
    {
      GameFleet fleet(kCars);
      gameCar = Measure(fleet, kSteps);
    }
    state.counters["bare_vs_bullet_time"] = bare.nsPerCarStep / bullet.nsPerCarStep;
    state.counters["game_vs_bullet_time"] = gameCar.nsPerCarStep / bullet.nsPerCarStep;
    if (bullet.instructionsPerCarStep > 0) {
      state.counters["bare_vs_bullet_instr"] = bare.instructionsPerCarStep / bullet.instructionsPerCarStep;
      state.counters["game_vs_bullet_instr"] = gameCar.instructionsPerCarStep / bullet.instructionsPerCarStep;
    }
    state.counters["min_grounded"] = std::min({bullet.figures.groundedFraction, bare.figures.groundedFraction,
                                               gameCar.figures.groundedFraction});
  }
}

}  // namespace

BENCHMARK_TEMPLATE(LikeForLike, BulletFleet)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LikeForLike, BareFleet)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(LikeForLike, GameFleet)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(LikeForLikeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
