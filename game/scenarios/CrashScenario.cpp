// `--scenario crash --car ID [--speed KMH]`: the car runs into a wall, then,
// put back on a lane beside it, along a row of breakable street furniture;
// at the end a repair. The summary gives the deepest dent, the panels
// loosened and torn off, the engine's health, the furniture destroyed and
// the largest vertex error left after the repair. With --stage-shots it
// pictures the dents from both sides, the brake and reverse lights and the repair.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/foundation/Layers.hpp"
#include "game/scenarios/CarScenarioRun.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/DestroyableObject.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {
namespace {

constexpr float kRunUp = 120;   // metres to the wall
constexpr float kLaneX = 10;    // the furniture lane beside the wall
constexpr const char* kFurniture[] = {"Props/P_Fence", "Props/P_Crate", "Props/P_Sign", "Props/P_Bench",
                                      "Props/P_StreetLamp", "Props/P_Fence", "Props/P_Crate", "Props/P_Fence"};
// Where the stage shots look from, in the car's frame.
constexpr glm::vec3 kLeftSide{-5.0f, 1.8f, 0.6f};
constexpr glm::vec3 kBehind{1.8f, 1.5f, -6.5f};

// Throttle and brake toward `kph`.
void HoldSpeed(CarScenarioRun& run, float kph) {
  const float error = kph - run.Car().SpeedInKph();
  run.Driver().acceleration = std::clamp(error * 0.1f, 0.0f, 1.0f);
  run.Driver().brakeReverse = std::clamp(-error * 0.1f, 0.0f, 1.0f);
}

// The car's panels that hang loose and those torn off, by name, as JSON members.
std::string PanelStates(const engine::Scene& scene) {
  std::vector<std::string> loose, tornOff;
  for (DetachableObject* part : scene.FindObjectsOfType<DetachableObject>(true)) {
    if (part->IsDetached()) tornOff.push_back(fmt::format("\"{}\"", part->GetGameObject()->Name()));
    else if (part->IsLoose()) loose.push_back(fmt::format("\"{}\"", part->GetGameObject()->Name()));
  }
  return fmt::format("\"loose\":[{}],\"torn_off\":[{}]", fmt::join(loose, ","), fmt::join(tornOff, ","));
}

int RunCrash(ScenarioContext& context) {
  CarScenarioRun run(context, "crash", 60);
  if (!run.Start()) return 1;
  CarController& car = run.Car();
  auto* damage = car.GetComponent<VehicleDamageController>();
  if (!damage) {
    run.Print("\"error\":\"the car has no damage controller\"");
    return 1;
  }
  const float kph = context.options.speedKph > 0 ? float(context.options.speedKph) : 60.0f;
  engine::Scene& scene = engine::Runtime::Get().ActiveScene();
  const glm::vec3 start = car.GetTransform().Position();

  engine::GameObject* wall = scene.CreateObject("Wall");
  wall->SetLayer(Layers::Buildings);
  wall->GetTransform().SetPosition({start.x, 1.5f, start.z + kRunUp});
  constexpr glm::vec3 kWallSize{14, 3, 1};
  wall->AddComponent<engine::BoxCollider>()->SetSize(kWallSize);
  auto* concrete = wall->AddComponent<engine::MeshRenderer>();
  concrete->SetMesh(engine::MeshFactory::Box(kWallSize));
  concrete->SetMaterial(engine::Material::Colored(engine::Color(0.62f, 0.6f, 0.56f)));

  std::vector<DestroyableObject*> furniture;
  for (std::size_t i = 0; i < std::size(kFurniture); ++i) {
    engine::GameObject* piece = engine::Resources::Instantiate(kFurniture[i], scene);
    if (!piece) continue;
    piece->GetTransform().SetPosition({start.x + kLaneX, 0, start.z + 40 + 14.0f * float(i)});
    if (auto* d = piece->GetComponent<DestroyableObject>()) furniture.push_back(d);
  }

  // 1. Into the wall.
  float impactKph = 0;
  auto hit = car.GetVehicleEvents().onCollisionEnter.Subscribe([&](VehicleController&, const engine::Collision&) {
    if (impactKph == 0) impactKph = car.SpeedInKph();
  });
  while (impactKph == 0 && !run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    HoldSpeed(run, kph);
  }
  run.Driver().Release();
  for (double until = run.Time() + 2; run.Time() < until && run.Frame();) run.MaybeTelemetry();
  // From both sides: the wall stands where a view from the front would be.
  const std::string panels = PanelStates(scene);
  run.StageShot("wall-left", kLeftSide, panels);
  run.StageShot("wall-right", {-kLeftSide.x, kLeftSide.y, kLeftSide.z}, panels);
  const float deepest = damage->LargestDeformation();
  const float engineHealth = car.EngineHealth();

  // 2. Along the furniture lane.
  car.ResetPosition({start.x + kLaneX, start.y, start.z}, glm::quat(1, 0, 0, 0));
  for (double until = run.Time() + 1; run.Time() < until && run.Frame();) {
  }
  const float laneEnd = start.z + 40 + 14.0f * float(std::size(kFurniture)) + 10;
  while (car.GetTransform().Position().z < laneEnd && !run.TimeUp() && run.Frame()) {
    run.MaybeTelemetry();
    HoldSpeed(run, std::max(kph, 50.0f));
    // Keep to the lane: a dragging panel may pull the car off its line.
    const float offLine = start.x + kLaneX - car.GetTransform().Position().x;
    run.Driver().horizontal = std::clamp(0.4f * offLine - 2.0f * car.GetTransform().Forward().x, -1.0f, 1.0f);
  }
  run.Driver().Release();
  run.Driver().brakeReverse = 1;
  const double braked = run.Time();
  bool pictured = false;
  while (run.Time() < braked + 2 && run.Frame()) {
    if (pictured || run.Time() < braked + 0.4) continue;
    pictured = true;
    run.StageShot("braking", kBehind);
  }
  const auto destroyed = std::count_if(furniture.begin(), furniture.end(), [](auto* d) { return d->IsDestroyed(); });
  int loose = 0, tornOff = 0;
  for (DetachableObject* part : scene.FindObjectsOfType<DetachableObject>(true)) {
    loose += part->IsLoose();
    tornOff += part->IsDetached();
  }
  const float deepestAfterLane = damage->LargestDeformation();
  const float stretch = damage->LargestEdgeStretch();
  const auto wheels = car.GetComponentsInChildren<Wheel>(true);
  const auto wheelsOff = std::count_if(wheels.begin(), wheels.end(), [](Wheel* w) { return w->IsDetached(); });

  // 3. Backing up a little, the reverse lights on.
  run.Driver().brakeReverse = 1;
  for (double until = run.Time() + 4; run.Time() < until && car.CurrentGear() >= 0 && run.Frame();) {
  }
  for (double until = run.Time() + 0.5; run.Time() < until && run.Frame();) {
  }
  run.StageShot("reversing", kBehind);
  run.Driver().Release();
  run.Driver().handBrake = true;

  // 4. The repair, smooth over a second.
  damage->TryRepair();
  for (double until = run.Time() + 1.5; run.Time() < until && run.Frame();) {
  }
  run.StageShot("repaired", kLeftSide);
  run.Summary(fmt::format(
      "\"speed_kph\":{:.0f},\"impact_kph\":{:.1f},\"deepest_dent_m\":{:.3f},\"deepest_dent_after_lane_m\":{:.3f},"
      "\"parts_loose\":{},\"parts_torn_off\":{},\"engine_health\":{:.2f},\"scenery_destroyed\":{},"
      "\"scenery_total\":{},\"largest_edge_stretch_m\":{:.3f},\"wheels_off\":{},\"repair_vertex_error_m\":{}",
      kph, impactKph, deepest, deepestAfterLane, loose, tornOff, engineHealth, destroyed, furniture.size(), stretch,
      wheelsOff, damage->LargestDeformation()));
  return 0;
}

}  // namespace

STREETLINE_SCENARIO("crash", RunCrash);

}  // namespace game
