// `--scenario traffic --seconds N`: the gameplay scene with the city's traffic
// at its settings' density around a scripted drive through the streets; every
// ten seconds a line, then a summary of the cars alive (min/mean/max after the
// first fill), traffic-on-traffic collisions, cars stuck over 10 s, cars
// spawned in view and despawns. It passes when 40 cars (the settings' count)
// keep flowing with no collision among them and none stuck.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/Layers.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/scenarios/LaneFollower.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

constexpr double kDefaultSeconds = 120;
constexpr double kFillSeconds = 20;  // the first cars take this long to arrive all round
constexpr float kCruiseKph = 45;

// Throttle, brake and steering towards `aim` at `kph`, braking for anything close ahead.
void Steer(ScriptedDriver& driver, const CarController& car, const glm::vec3& aim, float kph) {
  const engine::Transform& t = car.GetTransform();
  glm::vec3 to = aim - t.Position();
  to.y = 0.0f;
  const glm::vec3 forward = t.Forward();
  const float error = glm::degrees(std::atan2(glm::cross(forward, to).y, glm::dot(forward, to)));
  driver.horizontal = std::clamp(error / 25.0f, -1.0f, 1.0f);
  engine::QueryFilter filter;
  filter.layerMask = engine::LayerMask::Bit(Layers::TrafficCar);
  engine::RaycastHit hit;
  const float speed = car.SpeedInKph() / 3.6f;
  const auto& world = engine::PhysicsWorld::Of(*car.GetGameObject()->GetScene());
  if (world.SphereCast(t.Position() + glm::vec3(0, 0.8f, 0) + forward * 2.6f, 0.8f, forward, hit, 6.0f + speed * 1.8f, filter))
    kph = std::min(kph, std::max(0.0f, (hit.distance - 5.0f) * 3.6f / 1.5f));
  driver.acceleration = car.SpeedInKph() < kph ? 1.0f : 0.0f;
  driver.brakeReverse = car.SpeedInKph() > kph + 5.0f ? 1.0f : 0.0f;
}

constexpr std::uint32_t kPlayerDriver = engine::TrafficSystem::kExternalDriver;

// The scripted driver keeps the junctions' rules like traffic does: it asks for
// the way before the stop line and waits there until it has it. The speed it may drive.
float TakeJunction(engine::TrafficSystem& system, const LaneFollower& route, int& held, float& heldSeconds) {
  const engine::LaneGraph& graph = system.Graph();
  const engine::TrafficPath& path = graph.Path(route.Path());
  heldSeconds = held >= 0 ? heldSeconds + 0.02f : 0.0f;
  // Let go once through, or when the way was held but not taken (traffic ahead): others may go first.
  const bool through = held >= 0 && route.Path() != held && (route.Path() != graph.Path(held).outLane || route.Along() > 12.0f);
  const bool idle = held >= 0 && route.Path() != graph.Path(held).outLane && heldSeconds > 5.0f;
  if (through || idle) {
    system.ReleasePassage(kPlayerDriver, held);
    held = -1;
  }
  if (path.kind != engine::PathKind::Lane || route.Next() < 0 || held == route.Next()) return 1e9f;
  const float toLine = path.length - route.Along() - 2.5f;
  if (toLine > 12.0f) return 1e9f;
  // Only the first in the queue asks, as traffic cars do, so it never holds a junction it cannot reach.
  for (const auto& car : system.Cars())
    if (!car->crashed && car->path == route.Path() && car->s > route.Along()) return 1e9f;
  if (system.ReservePassage(kPlayerDriver, route.Next())) {
    held = route.Next();
    return 1e9f;
  }
  return std::max(0.0f, toLine - 1.0f) * 3.6f * 0.7f;
}

int RunTraffic(ScenarioContext& context) {
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!context.RunUntilScene(gameplay)) {
    engine::log::Error("[TrafficScenario] The '{0}' scene never came (start with --scene {0})", gameplay);
    return 1;
  }
  context.Frame();
  GameController* game = GameController::Instance();
  CarController* car = game ? game->CarController : nullptr;
  TrafficController* traffic = TrafficController::Instance();
  if (!car || !traffic || !traffic->Traffic()) {
    engine::log::Error("[TrafficScenario] The gameplay scene has no player car or no traffic");
    return 1;
  }
  engine::TrafficSystem& system = *traffic->Traffic();
  const int wanted = system.Density();
  ScriptedDriver driver;
  car->MovementControl = &driver;
  LaneFollower route(system.Graph(), GameRandom::Stream(0x70a7e)());
  route.Place(car->GetTransform().Position(), car->GetTransform().Forward());

  const double seconds = context.options.seconds > 0 ? context.options.seconds : kDefaultSeconds;
  const double begin = context.Elapsed();
  double nextLine = 10, sum = 0;
  long samples = 0;
  int least = 1 << 30, most = 0;
  float driven = 0.0f;
  glm::vec3 last = car->GetTransform().Position();
  int held = -1;
  float heldSeconds = 0.0f;
  ScenarioDriver stages(context, "traffic");
  bool streetShot = false, waitShot = false;
  double stoppedSince = -1;
  while (context.Elapsed() - begin < seconds) {
    const glm::vec3 aim = route.Follow(car->GetTransform().Position(), 9.0f);
    float kph = std::min(kCruiseKph, route.SpeedAhead() * 3.6f * 0.9f);
    kph = std::min(kph, TakeJunction(system, route, held, heldSeconds));
    Steer(driver, *car, aim, kph);
    if (!context.Frame()) break;
    const glm::vec3 now = car->GetTransform().Position();
    driven += glm::length(now - last);
    last = now;
    const double t = context.Elapsed() - begin;
    const int alive = static_cast<int>(system.Cars().size());
    if (t >= kFillSeconds) {
      least = std::min(least, alive);
      most = std::max(most, alive);
      sum += alive;
      ++samples;
    }
    // Stage shots (with --stage-shots): the street once traffic is about, and the first wait at a junction.
    if (!streetShot && t >= 25) {
      streetShot = true;
      stages.Stage("street");
    }
    stoppedSince = car->SpeedInKph() < 1.0f ? (stoppedSince < 0 ? t : stoppedSince) : -1;
    if (!waitShot && stoppedSince >= 0 && t - stoppedSince > 1.5 && t > 10) {
      waitShot = true;
      stages.Stage("waiting");
    }
    if (t >= nextLine) {
      nextLine += 10;
      context.Print(fmt::format(R"({{"scenario":"traffic","t":{:.0f},"alive":{},"x":{:.0f},"z":{:.0f},"kph":{:.0f}}})", t,
                                alive, now.x, now.z, car->SpeedInKph()));
    }
  }
  const engine::TrafficStats& s = system.Stats();
  const double mean = samples > 0 ? sum / static_cast<double>(samples) : 0.0;
  if (samples == 0) least = 0;
  const std::uint64_t despawns = s.removedByDistance + s.removedByDensity + s.removedWrecks + s.cleared;
  context.Print(fmt::format(
      R"({{"summary":"traffic","seconds":{:.0f},"wanted":{},"alive_min":{},"alive_mean":{:.1f},"alive_max":{},)"
      R"("traffic_collisions":{},"stuck":{},"spawned":{},"spawned_in_view":{},"despawns":{},"wrecks":{},)"
      R"("lane_changes":{},"player_m":{:.0f}}})",
      context.Elapsed() - begin, wanted, least, mean, most, s.trafficCollisions, s.stuck, s.spawned, s.spawnedInView,
      despawns, s.crashes, s.laneChanges, driven));
  const bool flowing = samples > 0 && least >= wanted * 9 / 10 && s.trafficCollisions == 0 && s.stuck == 0;
  return flowing ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("traffic", RunTraffic);

}  // namespace game
