// Cost per car and physics step: our full car (CarController, four Wheels on
// WheelColliders, the body) against Bullet's own btRaycastVehicle, both on a
// 1 km triangle-mesh ground of 200 x 200 quads with 200 static boxes, at the
// same 0.02 s step with four Bullet sub-steps.
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"
#include "game/scenarios/TestGround.hpp"
#include "game/vehicle/Wheel.hpp"

namespace {

// Two benchmarks time one physics step for a given number of cars and divide it by that number.
// The ground size, the box positions and StartOf feed both, so the two worlds match in layout and
// differ in the vehicle code. OurCars builds a scene and calls each component's fixed update by
// hand, while BulletRaycastVehicles steps a BulletWorld that owns its shapes, bodies and vehicles.
// Each runs 100 steps, two simulated seconds, before timing, so the drop onto the ground and the
// first acceleration stay out of the result.
constexpr float kGroundSize = 1000.0f;
constexpr int kGroundCells = 200;
constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;

// Car i's start: a grid in the middle, boxes kept away from it.
btVector3 StartOf(int i) { return btVector3(-200.0f + static_cast<float>(i % 10) * 40.0f, 0.8f, -300.0f + (i / 10) * 30.0f); }

// The fixed seed makes each call return the same list, which is what gives both benchmarks
// identical boxes. Points in the driving area are drawn again rather than moved, so the list still
// ends with exactly kBoxes entries: (100, 5, 0) is rejected, (300, 5, 0) is kept.
std::vector<btVector3> BoxPositions() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-480.0f, 480.0f);
  std::vector<btVector3> out;
  while (static_cast<int>(out.size()) < kBoxes) {
    const btVector3 p(across(random), 5.0f, across(random));
    if (std::abs(p.x()) < 260 && p.z() > -330 && p.z() < 450) continue;  // the driving area stays clear
    out.push_back(p);
  }
  return out;
}

void OurCars(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  auto& runtime = engine::Runtime::Get();
  runtime.SetHeadless(true);
  engine::Scene& scene = runtime.ActiveScene();
  game::TestGround::Build(scene, kGroundSize, kGroundCells);
  for (const btVector3& p : BoxPositions()) {
    engine::GameObject* box = scene.CreateObject("Building");
    box->GetTransform().SetPosition({p.x(), p.y(), p.z()});
    // Full edge lengths, centred 5 m up, so each box stands on the ground. They match the half
    // extents (10, 5, 10) that BulletWorld uses; change both together.
    box->AddComponent<engine::BoxCollider>()->SetSize({20, 10, 20});
  }
  std::vector<std::unique_ptr<game::ScriptedDriver>> drivers;
  for (int i = 0; i < cars; ++i) {
    const btVector3 p = StartOf(i);
    game::CarController* car = game::TestGround::SpawnCar(scene, 2, {p.x(), 0.2f, p.z()});
    drivers.push_back(std::make_unique<game::ScriptedDriver>());
    drivers.back()->acceleration = 0.6f;
    drivers.back()->horizontal = (i % 3 - 1) * 0.2f;
    // The car gets a plain pointer while the vector keeps ownership. Holding each driver by
    // unique_ptr keeps its address fixed when the vector grows.
    car->MovementControl = drivers.back().get();
  }
  for (int i = 0; i < 100; ++i) runtime.Frame(kStep);  // rolling before the clock starts
  engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
  // Looked up once before the loop, so the scene search is not timed. The lists hold plain
  // pointers, so no car or wheel may be destroyed while the loop runs.
  const auto carControllers = scene.FindObjectsOfType<game::CarController>();
  const auto wheels = scene.FindObjectsOfType<game::Wheel>();
  for (auto _ : state) {
    // One fixed step of everything that runs per step: the cars' components, then the world.
    for (game::CarController* car : carControllers) car->FixedUpdate();
    for (game::Wheel* wheel : wheels) wheel->FixedUpdate();
    world.FixedStep(kStep);
    world.AfterFixedStep();
  }
  // An inverted rate is time divided by car steps. For example, 1000 iterations with 20 cars in 2
  // s are 20000 car steps, or 0.0001 s each, which the console prints as 100u.
  state.counters["us_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
  // Runs while the drivers are still alive, since they are locals freed only on return and the
  // cars point to them.
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
}

// Member order matters: the world is built from the four members above it, and it keeps plain
// pointers to bodies and vehicles declared below it. Those are destroyed before the world, so the
// destructor has to unregister them first.
struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btTriangleIndexVertexArray* mesh = nullptr;
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  // Mass 0 makes a static body, which needs no inertia. The struct keeps the body and its motion
  // state; the shape must already be in shapes, because the body only points to it. The returned
  // pointer does not own the body.
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& position) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
    bodies.push_back(std::make_unique<btRigidBody>(mass, states.back().get(), shape, inertia));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  explicit BulletWorld(int cars) {
    world.setGravity(btVector3(0, -9.81f, 0));
    const float step = kGroundSize / kGroundCells;
    for (int z = 0; z <= kGroundCells; ++z)
      for (int x = 0; x <= kGroundCells; ++x)
        vertices.emplace_back(-kGroundSize / 2 + x * step, 0.0f, -kGroundSize / 2 + z * step);
    const int row = kGroundCells + 1;
    for (int z = 0; z < kGroundCells; ++z)
      for (int x = 0; x < kGroundCells; ++x) {
        const int i = z * row + x;
        // Two triangles per quad, wound so that their normals point up. With 201 vertices in a
        // row, the first quad gives 0, 201, 1 and 1, 201, 202.
        indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
      }
    // Bullet reads both vectors in place instead of copying them, so neither may grow or be freed
    // while the mesh is in use. The stride is sizeof(btVector3) because that type carries a
    // fourth, padding float.
    mesh = new btTriangleIndexVertexArray(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                          static_cast<int>(vertices.size()), &vertices[0][0], sizeof(btVector3));
    shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh, true));
    AddBody(shapes.back().get(), 0, btVector3(0, 0, 0));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(10, 5, 10)));
    for (const btVector3& p : BoxPositions()) AddBody(shapes.back().get(), 0, p);

    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.2f)));
    btCollisionShape* chassisShape = shapes.back().get();
    for (int i = 0; i < cars; ++i) {
      btRigidBody* chassis = AddBody(chassisShape, 1200.0f, StartOf(i));
      // A body that fell asleep would drop out of the simulation and make the step look cheaper.
      chassis->setActivationState(DISABLE_DEACTIVATION);
      auto vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
      vehicle->setCoordinateSystem(0, 1, 2);
      for (int w = 0; w < 4; ++w) {
        // Wheels 0 and 1 are the front pair at z 1.3, wheels 2 and 3 the rear pair; odd numbers
        // sit at positive x. The steering and engine loops below rely on this numbering.
        const btVector3 mount(w % 2 ? 0.8f : -0.8f, -0.1f, w < 2 ? 1.3f : -1.3f);
        vehicle->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.33f, tuning, w < 2);
      }
      for (int w = 0; w < 4; ++w) {
        btWheelInfo& info = vehicle->getWheelInfo(w);
        info.m_suspensionStiffness = 30;
        info.m_wheelsDampingRelaxation = 2.3f;
        info.m_wheelsDampingCompression = 4.4f;
        info.m_frictionSlip = 1.2f;
      }
      for (int w = 2; w < 4; ++w) vehicle->applyEngineForce(800.0f, w);
      vehicle->setSteeringValue((i % 3 - 1) * 0.05f, 0);
      vehicle->setSteeringValue((i % 3 - 1) * 0.05f, 1);
      world.addVehicle(vehicle.get());
      vehicles.push_back(std::move(vehicle));
    }
  }
  // Vehicles and bodies leave the world while they still exist. The shapes go before the mesh
  // because the triangle shape refers to it.
  ~BulletWorld() {
    for (auto& v : vehicles) world.removeVehicle(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    shapes.clear();
    delete mesh;
  }
};

void BulletRaycastVehicles(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  BulletWorld bullet(cars);
  for (int i = 0; i < 100; ++i) bullet.world.stepSimulation(kStep, 4, kStep / 4);
  // The fixed sub-step is exactly a quarter of the step, so each call runs four sub-steps of 0.005
  // s and leaves no remainder to carry over.
  for (auto _ : state) bullet.world.stepSimulation(kStep, 4, kStep / 4);
  state.counters["us_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

}  // namespace

BENCHMARK(OurCars)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletRaycastVehicles)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
