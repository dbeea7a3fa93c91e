/*
 * Turns the scene's path targets, traffic and vehicles into a flat list of map markers. Collect
 * refreshes its cached references through Rescan when they are too old or belong to another scene,
 * then reads positions and states afresh on each call. The order of the list is the drawing order:
 * targets, traffic, other cars, the player's car.
 */
#include "game/screens/map/MapAgents.hpp"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/traffic/PathFinder.hpp"
#include "game/traffic/PathTarget.hpp"
#include "game/traffic/TrafficController.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

namespace {

// Zero along +z, growing towards +x: a forward of (1, 0, 0) gives atan2(1, 0), so 90 degrees.
float YawDegrees(const glm::vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

}  // namespace

void MapAgents::Rescan(engine::Scene& scene) {
  _targets.clear();
  _cars.clear();
  for (PathTarget* target : scene.FindObjectsOfType<PathTarget>(true)) _targets.emplace_back(target);
  for (VehicleController* car : scene.FindObjectsOfType<VehicleController>(true)) _cars.emplace_back(car);
  _scannedScene = &scene;
  _nextScan = engine::Time::UnscaledNow() + RescanSeconds;
}

std::vector<MapMarker> MapAgents::Collect(engine::Scene& scene) {
  // The first call always scans, since no scene has been recorded yet.
  if (_scannedScene != &scene || engine::Time::UnscaledNow() >= _nextScan) Rescan(scene);
  // The lists may be half a second old, so an object destroyed or switched off since the scan has
  // to be dropped here.
  auto shown = [](const engine::Component* c) {
    return c && !c->IsDestroying() && !c->GetGameObject()->IsDestroying() && c->GetGameObject()->IsActiveInHierarchy();
  };
  std::vector<MapMarker> markers;
  const PathFinder* finder = PathFinder::Instance();
  const PathTarget* current = finder ? finder->CurrentTarget() : nullptr;
  // The finder's own target stands for the freely placed point; comparing pointers is what gives
  // it the pin shape.
  const PathTarget* freeMarker = finder ? finder->_point.Get() : nullptr;
  for (const auto& ref : _targets) {
    const PathTarget* target = ref.Get();
    if (!shown(target)) continue;
    MapMarker m;
    m.position = target->GetTransform().Position();
    m.shape = target == freeMarker ? MapMarker::Shape::Marker : MapMarker::Shape::Target;
    m.color = targetColor;
    m.scale = target == current ? CurrentTargetScale : 1.0f;
    markers.push_back(m);
  }
  if (const TrafficController* traffic = TrafficController::Instance(); traffic && traffic->Traffic())
    for (const auto& car : traffic->Traffic()->Cars()) {
      MapMarker m;
      m.position = car->position;
      // Traffic cars have a rotation but no Transform here, so their heading is the local +z axis
      // turned by it.
      m.yawDegrees = YawDegrees(car->rotation * glm::vec3(0, 0, 1));
      m.color = trafficColor;
      m.scale = 0.7f;
      markers.push_back(m);
    }
  // Cars that drive themselves or are driven last, so they sit on top; the player's on top of all.
  std::vector<MapMarker> mine;
  for (const auto& ref : _cars) {
    const VehicleController* car = ref.Get();
    if (!shown(car) || !car->IsInited()) continue;  // shown once it is a car
    MapMarker m;
    m.position = car->GetTransform().Position();
    m.yawDegrees = YawDegrees(car->GetTransform().Forward());
    m.color = car->IsMyCar() ? myColor : othersColor;
    (car->IsMyCar() ? mine : markers).push_back(m);
  }
  markers.insert(markers.end(), mine.begin(), mine.end());
  return markers;
}

// Returns a copy, so the picture can keep the points while the finder replaces its route.
std::vector<glm::vec3> MapAgents::Route() {
  const PathFinder* finder = PathFinder::Instance();
  return finder && finder->Points() ? *finder->Points() : std::vector<glm::vec3>{};
}

}  // namespace game
