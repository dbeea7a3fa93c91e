// Cost per car and physics step: our WheelCollider cars (Rigidbody, box
// collider, four wheels, through the frame loop) against Bullet's own
// btRaycastVehicle, in the same world: a 1 km x 1 km triangle-mesh ground of
// 200 x 200 quads with 200 static box buildings, 4 Bullet sub-steps per 0.02 s.
// Run: streetline_bench --benchmark_filter=CarStep --benchmark_min_time=0.02

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Runtime.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/engine/physics/TestCar.hpp"

namespace {

using namespace engine;

// Both worlds build their ground from these values: 1000 m over 200 cells makes quads 5 m wide.
constexpr float kGroundSize = 1000.0f;
constexpr int kGroundCells = 200;
constexpr int kBuildings = 200;

// Buildings on a grid away from the lanes the cars drive in (|z| < 60).
glm::vec3 BuildingPosition(int i) {
  // Ten rows of 20, the first five at negative z and the rest at positive z. Building 125 is
  // column 5, row 6: x = -475 + 250 = -225, z = 100 + 70 = 170. The nearest walls stand at |z| =
  // 90, and y = 10 puts the base of a 20 m box at 0.
  const int column = i % 20;
  const int row = i / 20;
  const float x = -475.0f + column * 50.0f;
  const float z = (row < 5 ? -1.0f : 1.0f) * (100.0f + (row % 5) * 70.0f);
  return {x, 10.0f, z};
}

// Rows of 50 cars, 16 m apart in x and 30 m in z; the integer division picks the row. Car 75 is
// number 25 of row 1, so x = -400 + 400 = 0 and z = 0.
glm::vec3 CarStart(int i) { return {-400.0f + (i % 50) * 16.0f, 0.6f, (i / 50) * 30.0f - 30.0f}; }

void WheelColliderCarStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  // Starts from a fresh runtime, so nothing from an earlier benchmark or car count adds to the
  // cost.
  Runtime::Reset();
  Runtime::Get().SetHeadless(true);
  Scene& scene = Runtime::Get().ActiveScene();
  test::MakeGround(scene, kGroundSize, kGroundCells);
  for (int i = 0; i < kBuildings; ++i) {
    GameObject* b = scene.CreateObject("Building");
    b->GetTransform().SetPosition(BuildingPosition(i));
    b->AddComponent<BoxCollider>()->SetSize({20, 20, 20});
  }
  std::vector<std::unique_ptr<test::TestCar>> fleet;
  for (int i = 0; i < cars; ++i) {
    fleet.push_back(std::make_unique<test::TestCar>(scene, CarStart(i)));
    for (auto* w : fleet.back()->wheels) w->ConfigureVehicleSubsteps(40.0f, 13, 8);
    // Set once, before the clock starts; the timed loop only advances frames.
    fleet.back()->Drive(300.0f);
  }
  for (int i = 0; i < 50; ++i) Runtime::Get().Frame(0.02);  // settle and roll
  for (auto _ : state) Runtime::Get().Frame(0.02);
  state.SetItemsProcessed(state.iterations() * cars);
  // The rate would be car steps per second; inverted, it is time per car step. 1000 iterations
  // with 20 cars in 2 s are 20000 car steps, or 100 us each.
  state.counters["us_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * cars),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  Runtime::Reset();
}

// Owns a whole Bullet world. Bullet keeps raw pointers between these objects, so member order
// matters: the dispatcher, broadphase and solver must exist before the world, and the mesh must go
// before the vertices and indices it reads.
struct BulletVehicleWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultMotionState>> states;
  btDefaultVehicleRaycaster raycaster{&world};
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

  // Mass 0 makes a static body, and its inertia stays zero: a triangle mesh shape can't compute
  // one. The vectors hold pointers, so bodies and motion states keep their addresses as the lists
  // grow.
  btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    states.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), at)));
    bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, states.back().get(), shape, inertia)));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }

  explicit BulletVehicleWorld(int cars) {
    const ShapeDesc ground = test::GroundMesh(kGroundSize, kGroundCells);
    for (const auto& v : ground.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    indices.assign(ground.indices.begin(), ground.indices.end());
    // Bullet reads the vertex and index arrays in place, so neither vector may change after this.
    mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                        3 * static_cast<int>(sizeof(int)),
                                                        static_cast<int>(ground.vertices.size()), vertices.data(),
                                                        3 * static_cast<int>(sizeof(btScalar)));
    shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true));
    AddBody(shapes.back().get(), 0.0f, btVector3(0, 0, 0));
    // Half extents: 10 here matches the 20 m boxes of the other benchmark.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(10, 10, 10)));
    btCollisionShape* building = shapes.back().get();
    for (int i = 0; i < kBuildings; ++i) {
      const glm::vec3 p = BuildingPosition(i);
      AddBody(building, 0.0f, btVector3(p.x, p.y, p.z));
    }
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.1f)));
    btCollisionShape* chassisShape = shapes.back().get();
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 35000.0f / 300.0f;  // Bullet's stiffness is per unit of chassis mass
    tuning.m_maxSuspensionForce = 20000.0f;
    for (int i = 0; i < cars; ++i) {
      const glm::vec3 p = CarStart(i);
      // The body's centre sits 0.2 m above the start point and the mounts 0.2 m below the centre,
      // which puts the mounts at the start height.
      btRigidBody* chassis = AddBody(chassisShape, 1200.0f, btVector3(p.x, p.y + 0.2f, p.z));
      // A car at rest would otherwise fall asleep and make the steps look cheaper.
      chassis->setActivationState(DISABLE_DEACTIVATION);
      vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster));
      btRaycastVehicle& v = *vehicles.back();
      v.setCoordinateSystem(0, 1, 2);
      const btVector3 mounts[4] = {{-0.8f, -0.2f, 1.3f}, {0.8f, -0.2f, 1.3f}, {-0.8f, -0.2f, -1.3f}, {0.8f, -0.2f, -1.3f}};
      // Wheels 0 and 1 are the front pair, 2 and 3 the rear. Rest length 0.3 plus radius 0.34
      // makes each suspension ray 0.64 m long.
      for (int w = 0; w < 4; ++w) v.addWheel(mounts[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.34f, tuning, w < 2);
      // As an action the vehicle is updated inside each stepSimulation call, so its four rays are
      // cast on every sub-step: 16 per car in 0.02 s at 4 sub-steps.
      world.addAction(&v);
      // Rear drive; Bullet keeps the force until it is set again. 900 N at a 0.34 m radius is 306
      // Nm a wheel, close to the 300 given to Drive.
      v.applyEngineForce(900.0f, 2);
      v.applyEngineForce(900.0f, 3);
    }
  }
  // Vehicles and bodies are destroyed before the world, being declared after it, so the world must
  // let go of them here first.
  ~BulletVehicleWorld() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
};

void BulletRaycastVehicleCarStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  BulletVehicleWorld w(cars);
  const float h = 0.02f / PhysicsWorld::kDefaultSubSteps;
  auto step = [&] {
    // With 0 as the sub-step limit Bullet takes one step of exactly h, with no accumulator to skip
    // or add steps.
    for (int i = 0; i < PhysicsWorld::kDefaultSubSteps; ++i) w.world.stepSimulation(h, 0);
  };
  // One simulated second untimed, the same lead-in as the WheelCollider cars get.
  for (int i = 0; i < 50; ++i) step();
  for (auto _ : state) step();
  state.SetItemsProcessed(state.iterations() * cars);
  state.counters["us_per_car_step"] =
      benchmark::Counter(static_cast<double>(state.iterations() * cars),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// Arg is the number of cars. The reported time is for a step of the whole fleet; the counter gives
// the share of one car.
BENCHMARK(WheelColliderCarStep)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletRaycastVehicleCarStep)->Arg(1)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
