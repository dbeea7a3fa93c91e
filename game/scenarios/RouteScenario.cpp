// `--scenario route --from X,Z --to X,Z`: the player's car is put down at the
// first point, a route to the second is asked for as a map pick would, and a
// scripted driver follows the route line until the target's trigger ends the
// route. Prints the route's length and the drive; fails if it never arrives.
#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/scenarios/ScenarioDriver.hpp"
#include "game/scenarios/ScenarioRegistry.hpp"
#include "game/session/GameController.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/ui/WindowsController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/ScriptedDriver.hpp"

namespace game {
namespace {

constexpr double kDefaultSeconds = 300;

bool ParsePoint(const std::string& text, glm::vec3& out) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto a = std::from_chars(begin, begin + comma, out.x);
  auto b = std::from_chars(begin + comma + 1, end, out.z);
  out.y = 0.0f;
  return a.ec == std::errc() && a.ptr == begin + comma && b.ec == std::errc() && b.ptr == end &&
         std::isfinite(out.x) && std::isfinite(out.z) && std::abs(out.x) < 1e5f && std::abs(out.z) < 1e5f;
}

float Length(const std::vector<glm::vec3>& points) {
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  return total;
}

// The first route point more than `reach` metres from the car, past the ones already behind it.
glm::vec3 AimAlong(const std::vector<glm::vec3>& route, const glm::vec3& car, float reach) {
  std::size_t nearest = 1;
  float best = 1e30f;
  for (std::size_t i = 1; i < route.size(); ++i)
    if (const float d = glm::length(route[i] - car); d < best) best = d, nearest = i;
  for (std::size_t i = nearest; i < route.size(); ++i)
    if (glm::length(glm::vec2(route[i].x - car.x, route[i].z - car.z)) > reach) return route[i];
  return route.back();
}

int RunRoute(ScenarioContext& context) {
  glm::vec3 from, to;
  if (!ParsePoint(context.options.from, from) || !ParsePoint(context.options.to, to)) {
    engine::log::Error("[RouteScenario] --from '{0}' and --to '{1}' must each be X,Z in metres (e.g. --from -60,0)",
                       context.options.from, context.options.to);
    return 2;
  }
  context.StartGame();
  const std::string gameplay = SceneReferences::Instance()->Gameplay.SceneName();
  if (!context.RunUntilScene(gameplay)) {
    engine::log::Error("[RouteScenario] The '{0}' scene never came (start with --scene {0})", gameplay);
    return 1;
  }
  context.Frame();
  GameController* game = GameController::Instance();
  CarController* car = game ? game->CarController : nullptr;
  PathFinder* finder = PathFinder::Instance();
  if (!car || !finder) {
    engine::log::Error("[RouteScenario] The gameplay scene has no player car or no path finder");
    return 1;
  }
  if (TrafficController* traffic = TrafficController::Instance()) traffic->DisableTraffic();

  // Put the car down on the ground at the start, facing the target.
  engine::Transform& t = car->GetTransform();
  const auto& world = engine::PhysicsWorld::Of(*car->GetGameObject()->GetScene());
  engine::QueryFilter ground;
  ground.layerMask = finder->_groundMask;
  engine::RaycastHit hit;
  if (world.Raycast(from + glm::vec3(0, 100, 0), {0, -1, 0}, hit, 200.0f, ground)) from.y = hit.point.y;
  const float yaw = std::atan2(to.x - from.x, to.z - from.z);
  t.SetPositionAndRotation(from + glm::vec3(0, 0.4f, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (auto* body = car->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  for (int i = 0; i < 25; ++i) context.Frame();  // settle on the wheels

  finder->ShowPath(&t, to);
  if (!finder->Points()) {
    engine::log::Error("[RouteScenario] No route to {0:.0f},{1:.0f}: no ground there", to.x, to.z);
    return 1;
  }
  // Face along the route's first leg.
  const std::vector<glm::vec3> firstRoute = *finder->Points();
  const glm::vec3 firstAim = AimAlong(firstRoute, t.Position(), 6.0f);
  t.SetRotation(glm::angleAxis(std::atan2(firstAim.x - t.Position().x, firstAim.z - t.Position().z), glm::vec3(0, 1, 0)));
  context.Print(fmt::format(R"({{"scenario":"route","from":[{:.0f},{:.0f}],"to":[{:.0f},{:.0f}],"points":{},"route_m":{:.0f}}})",
                            from.x, from.z, to.x, to.z, firstRoute.size(), Length(firstRoute)));

  // The full map with the target set, as the player would see it (a stage shot with --stage-shots).
  ScenarioDriver stages(context, "route");
  if (WindowsController* windows = WindowsController::Instance()) {
    windows->Show(WindowType::Map);
    for (int i = 0; i < 3; ++i) context.Frame();
    stages.Stage("map");
    windows->Back(WindowType::Map);
    context.Frame();
  }

  ScriptedDriver driver;
  car->MovementControl = &driver;
  bool minimapShot = false;
  const double seconds = context.options.seconds > 0 ? context.options.seconds : kDefaultSeconds;
  const double begin = context.Elapsed();
  float driven = 0.0f;
  glm::vec3 last = t.Position();
  bool arrived = false;
  double nextLine = 10;
  while (context.Elapsed() - begin < seconds) {
    if (!finder->Points()) {
      arrived = true;  // the target's trigger ended the route
      break;
    }
    const std::vector<glm::vec3>& route = *finder->Points();
    const glm::vec3 aim = AimAlong(route, t.Position(), 9.0f);
    glm::vec3 toAim = aim - t.Position();
    toAim.y = 0.0f;
    const glm::vec3 forward = t.Forward();
    const float error = glm::degrees(std::atan2(glm::cross(forward, toAim).y, glm::dot(forward, toAim)));
    driver.horizontal = std::clamp(error / 25.0f, -1.0f, 1.0f);
    // Slow for sharp corners and near the end.
    const float kph = std::min(std::abs(error) > 30.0f ? 20.0f : 50.0f, 12.0f + glm::length(route.back() - t.Position()));
    driver.acceleration = car->SpeedInKph() < kph ? 1.0f : 0.0f;
    driver.brakeReverse = car->SpeedInKph() > kph + 5.0f ? 1.0f : 0.0f;
    if (!context.Frame()) break;
    driven += glm::length(t.Position() - last);
    last = t.Position();
    if (!minimapShot && context.Elapsed() - begin >= 12.0) {
      minimapShot = true;
      stages.Stage("driving");  // the mini map with the route line
    }
    if (context.Elapsed() - begin >= nextLine) {
      nextLine += 10;
      context.Print(fmt::format(R"({{"scenario":"route","t":{:.0f},"x":{:.0f},"z":{:.0f},"kph":{:.0f},"left_m":{:.0f}}})",
                                context.Elapsed() - begin, t.Position().x, t.Position().z, car->SpeedInKph(),
                                glm::length(route.back() - t.Position())));
    }
  }
  const float missed = glm::length(glm::vec2(to.x - t.Position().x, to.z - t.Position().z));
  context.Print(fmt::format(R"({{"summary":"route","arrived":{},"seconds":{:.1f},"driven_m":{:.0f},"end_off_m":{:.1f}}})",
                            arrived ? "true" : "false", context.Elapsed() - begin, driven, missed));
  return arrived ? 0 : 1;
}

}  // namespace

STREETLINE_SCENARIO("route", RunRoute);

}  // namespace game
