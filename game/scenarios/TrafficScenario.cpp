// `--scenario traffic --seconds N`: the gameplay scene with the city's traffic
// at its settings' density around a scripted drive through the streets; every
// ten seconds a line, then a summary of the cars alive (min/mean/max after the
// first fill), traffic-on-traffic collisions, cars stuck over 10 s, cars
// spawned in view and despawns. It passes when 40 cars (the settings' count)
// keep flowing with no collision among them and none stuck.
#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/foundation/GameRandom.hpp"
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

// Steering towards `aim`, throttle up to `kph` and a brake that grows with the excess.
void Steer(ScriptedDriver& driver, const CarController& car, const glm::vec3& aim, float kph) {
  const engine::Transform& t = car.GetTransform();
  glm::vec3 to = aim - t.Position();
  to.y = 0.0f;
  const glm::vec3 forward = t.Forward();
  const float error = glm::degrees(std::atan2(glm::cross(forward, to).y, glm::dot(forward, to)));
  driver.horizontal = std::clamp(error / 25.0f, -1.0f, 1.0f);
  const float now = car.SpeedInKph();
  driver.acceleration = now < kph ? std::clamp((kph - now) / 10.0f, 0.3f, 1.0f) : 0.0f;
  driver.brakeReverse = now > kph + 2.0f ? std::clamp((now - kph) / 15.0f, 0.2f, 1.0f) : 0.0f;
  // Held at a standstill on the handbrake: the brake pedal held at rest would engage reverse.
  driver.handBrake = kph < 1.0f && now < 4.0f;
  if (driver.handBrake) driver.brakeReverse = 0.0f;
}

// A careful driver looks along the way it is about to drive, not only at the
// car in front: the speed (km/h) at which it can still stop short of any
// traffic car that is on that way, or will be when it gets there.
float CarefulKph(const engine::TrafficSystem& system, const LaneFollower& route, const CarController& car) {
  constexpr float kBraking = 3.0f, kStep = 1.5f, kHalfWidth = 1.0f, kHalfLength = 2.3f;
  const engine::Transform& t = car.GetTransform();
  const glm::vec3 at = t.Position(), forward = t.Forward();
  const float v = std::max(car.SpeedInKph() / 3.6f, 0.0f);
  const float reach = 10.0f + kHalfLength + v * v / (2.0f * kBraking) + v * 1.0f;
  std::vector<glm::vec3> way;
  for (float s = 0; s <= reach; s += kStep) way.push_back(route.PointAhead(s));
  float limit = 1e9f;
  for (const auto& other : system.Cars()) {
    const glm::vec3 d = other->position - at;
    if (glm::dot(d, d) > (reach + 40.0f) * (reach + 40.0f)) continue;
    const glm::vec3 heading = other->rotation * glm::vec3(0, 0, 1);
    // One following in this lane is its to watch, not ours.
    if (glm::dot(d, forward) < 0.0f && glm::dot(heading, forward) > 0.3f) continue;
    const float speed = other->crashed ? 0.0f : other->speed;
    const float clearance = 1.5f + other->halfWidth + kHalfWidth;
    for (std::size_t i = 0; i < way.size(); ++i) {
      const float s = static_cast<float>(i) * kStep;
      const float when = s / std::max(v, 3.0f) + 1.0f;  // a second's margin on when both are there
      bool blocked = false;
      for (float k : {0.0f, 0.5f, 1.0f}) {
        const glm::vec3 centre = other->position + heading * speed * when * k;
        // Flat distance from the way's point to the car's long axis.
        const glm::vec3 rel = way[i] - centre;
        const float along = std::clamp(rel.x * heading.x + rel.z * heading.z, -other->halfLength, other->halfLength);
        const float dx = rel.x - heading.x * along, dz = rel.z - heading.z * along;
        if (dx * dx + dz * dz < clearance * clearance) blocked = true;
      }
      if (!blocked) continue;
      limit = std::min(limit, std::sqrt(2.0f * kBraking * std::max(0.0f, s - kHalfLength - 2.5f)));
      break;
    }
  }
  return limit * 3.6f;
}

// No traffic car close behind, so backing off hits nobody.
bool ClearBehind(const engine::TrafficSystem& system, const CarController& car) {
  const engine::Transform& t = car.GetTransform();
  for (const auto& other : system.Cars()) {
    const glm::vec3 local = t.InverseTransformPoint(other->position);
    if (local.z < 0.0f && local.z > -12.0f && std::abs(local.x) < 3.5f) return false;
  }
  return true;
}

// Puts the car back on its lane where the follower is, unless a traffic car is there.
bool ResetOntoLane(const engine::TrafficSystem& system, const LaneFollower& route, CarController& car) {
  const glm::vec3 at = system.Graph().PointAt(route.Path(), route.Along());
  for (const auto& other : system.Cars())
    if (glm::distance(other->position, at) < 10.0f) return false;
  car.ResetToRoad(at + glm::vec3(0, 0.3f, 0), engine::FacingOf(system.Graph().HeadingAt(route.Path(), route.Along()), {0, 1, 0}));
  engine::log::Info("[TrafficScenario] The scripted car was wedged: reset onto its lane at {0:.0f},{1:.0f}", at.x, at.z);
  return true;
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
  float stalledSeconds = 0.0f, reverseSeconds = 0.0f, wedgedSeconds = 0.0f;
  while (context.Elapsed() - begin < seconds) {
    // A short look-ahead in slow turns keeps the car off the corner's kerb and poles.
    const glm::vec3 aim = route.Follow(car->GetTransform().Position(), 4.0f + car->SpeedInKph() / 3.6f * 0.4f);
    float kph = std::min(kCruiseKph, route.SpeedAhead() * 3.6f * 0.9f);
    const float junctionKph = TakeJunction(system, route, held, heldSeconds);
    const float carefulKph = CarefulKph(system, route, *car);
    kph = std::min({kph, junctionKph, carefulKph});
    Steer(driver, *car, aim, kph);
    // Wedged against something despite the throttle: back off a little, as a player would;
    // still stuck after that, the player presses reset and is put back on the lane.
    stalledSeconds = driver.acceleration > 0.2f && car->SpeedInKph() < 1.0f ? stalledSeconds + 0.02f : 0.0f;
    const bool trying = driver.acceleration > 0.2f || reverseSeconds > 0.0f;
    wedgedSeconds = trying && car->SpeedInKph() < 2.0f ? wedgedSeconds + 0.02f : 0.0f;
    if (stalledSeconds > 3.0f && ClearBehind(system, *car)) reverseSeconds = 1.5f;
    if (wedgedSeconds > 8.0f && ResetOntoLane(system, route, *car)) wedgedSeconds = reverseSeconds = 0.0f;
    if (reverseSeconds > 0.0f) {
      reverseSeconds -= 0.02f;
      driver.acceleration = 0.0f;
      driver.handBrake = false;
      driver.brakeReverse = 0.6f;
      driver.horizontal = -driver.horizontal;
      stalledSeconds = 0.0f;
    }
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
      engine::log::Debug("[TrafficScenario] On path {0} at {1:.1f} (next {2}, holds {3}); junction {4:.0f}, careful {5:.0f} km/h; pedals {6:.2f} {7:.2f} steer {8:.2f} gear {9}",
                         route.Path(), route.Along(), route.Next(), held, junctionKph, carefulKph, driver.acceleration,
                         driver.brakeReverse, driver.horizontal, car->CurrentGear());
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
