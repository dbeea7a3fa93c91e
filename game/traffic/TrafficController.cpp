/*
 * Runs the engine's traffic around the player and gives each simulated car a game object that
 * follows it. Init builds the lane graph and the vehicle pool, then connects the traffic system's
 * callbacks. OnSpawned and OnRemoved keep the map from car id to object in step, and LateUpdate
 * copies the places over. The traffic system asks InView whether a spot can be seen. Until Init
 * succeeds, the switches and LateUpdate do nothing.
 */
#include "game/traffic/TrafficController.hpp"

#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsBody.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/traffic/TrafficSystem.hpp"
#include "game/city/City.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/foundation/Layers.hpp"
#include "game/traffic/CityTrafficNetwork.hpp"
#include "game/traffic/TrafficCarKinds.hpp"

namespace game {

STREETLINE_COMPONENT(TrafficController);

namespace {
constexpr std::uint32_t kRandomSalt = 0x7a11f1c;
}

TrafficController::TrafficController() = default;
TrafficController::~TrafficController() = default;

// The checks come before the first member is set, so a failed Init leaves the controller switched
// off as a whole. The data is read again by EnableTraffic and must outlive this call.
void TrafficController::Init(engine::Transform* player, const ITrafficData* data) {
  if (!player || !data) {
    engine::log::Error("[TrafficController::Init] No player or no traffic data: traffic stays off");
    return;
  }
  engine::Scene& scene = *GetGameObject()->GetScene();
  const auto cities = scene.FindObjectsOfType<City>();
  if (cities.empty()) {
    engine::log::Error("[TrafficController::Init] No city in the scene: traffic stays off");
    return;
  }
  auto graph = CityTrafficNetwork::Build(cities.front()->Layout());
  if (!graph) return;

  // Entries whose name has no kind are skipped; only a pool left empty stops the traffic.
  std::vector<engine::TrafficVehicleType> pool;
  for (const TrafficPoolEntry& entry : data->VehiclePool())
    if (const TrafficCarKind* kind = TrafficCarKinds::Find(entry.Name))
      pool.push_back(TrafficCarKinds::VehicleType(*kind, entry.Weight));
  if (pool.empty()) {
    engine::log::Error("[TrafficController::Init] The vehicle pool names no known car: traffic stays off");
    return;
  }
  _player = player->GetGameObject();
  _data = data;

  engine::TrafficOptions options;
  options.addDistance = static_cast<float>(data->DistanceToAddVehicle());
  options.removeDistance = static_cast<float>(data->DistanceToRemoveVehicle());
  options.trafficLayer = Layers::TrafficCar;
  using engine::LayerMask::Bit;
  options.groundMask = Bit(Layers::Asphalt) | Bit(Layers::Grass) | Bit(Layers::Dirt) | Bit(Layers::Sand) |
                       Bit(Layers::Sidewalk) | Bit(Layers::Ramps);
  options.obstacleMask = Bit(Layers::PlayerCar) | Bit(Layers::BotCar);
  options.seed = GameRandom::Stream(kRandomSalt)();
  // Five times a second is plenty for bodies nothing moving is near.
  options.farBodySteps = 10;

  _traffic = std::make_unique<engine::TrafficSystem>(engine::PhysicsWorld::Of(scene), std::move(graph));
  // The callbacks and the view test are set before Initialise, so a car spawned from then on gets
  // its object.
  _traffic->onSpawned = [this](const engine::TrafficCar& car) { OnSpawned(car); };
  _traffic->onRemoved = [this](const engine::TrafficCar& car) { OnRemoved(car); };
  _traffic->SetViewTest([this](const glm::vec3& centre, float radius) { return InView(centre, radius); });
  _traffic->Initialise(_player, data->MaxVehiclesCount(), std::move(pool), options);
  _enabled = true;
  engine::log::Info("[TrafficController::Init] Traffic of up to {0} cars around '{1}'", data->MaxVehiclesCount(),
                    player->GetGameObject()->Name());
}

void TrafficController::EnableTraffic() {
  if (!_enabled) return;
  _traffic->SetDensity(_data->MaxVehiclesCount());
}

// The density goes to zero first, so the cleared cars are not replaced. The radius takes in the
// whole city, which is why the origin will do as centre when the player is gone.
void TrafficController::DisableTraffic() {
  if (!_enabled) return;
  _traffic->SetDensity(0);
  const glm::vec3 centre = _player ? _player->GetTransform().Position() : glm::vec3(0.0f);
  _traffic->ClearArea(centre, FLT_MAX);
}

void TrafficController::SetViewer(engine::Transform* camera, float fieldOfViewDegrees) {
  _camera = camera ? camera->GetGameObject() : nullptr;
  _fieldOfView = fieldOfViewDegrees;
}

// Tests distance, then angle, then buildings in the way, from the camera or, without one, from the
// player. With neither, nothing counts as seen.
bool TrafficController::InView(const glm::vec3& centre, float radius) const {
  engine::GameObject* eye = _camera ? _camera.Get() : _player.Get();
  if (!eye) return false;
  const glm::vec3 from = eye->GetTransform().Position();
  glm::vec3 to = centre - from;
  const float distance = glm::length(to);
  // Besides treating close cars as seen, this keeps the division below away from zero and the
  // ray's length above 1 m.
  if (distance <= radius + 1.0f) return true;
  to /= distance;
  // The screen's diagonal half-angle at 16:9, and a margin for the car's size.
  const float halfAngle = glm::radians(_fieldOfView * 0.5f) * 1.9f + std::asin(std::min(1.0f, radius / distance));
  // With a field of view of 60 degrees the limit is 30 * 1.9 = 57 degrees, plus about 6 for a
  // radius of 3 m at 30 m. The clamp matters because rounding can push the dot product just past
  // 1, where acos gives no number.
  if (std::acos(std::clamp(glm::dot(to, eye->GetTransform().Forward()), -1.0f, 1.0f)) > halfAngle) return false;
  // Behind a building it is out of sight too.
  engine::QueryFilter filter;
  filter.layerMask = engine::LayerMask::Bit(Layers::Buildings);
  engine::RaycastHit hit;
  const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*GetGameObject()->GetScene());
  // The ray stops one radius short of the centre, at 27 m for that car, so a wall touching the
  // car's far side does not hide it.
  return !world.Raycast(from, to, hit, distance - radius, filter);
}

// Null for an unknown id and also when the object has already been destroyed.
engine::GameObject* TrafficController::ObjectOf(std::uint32_t carId) const {
  auto it = _objects.find(carId);
  return it == _objects.end() ? nullptr : it->second.object.Get();
}

void TrafficController::OnSpawned(const engine::TrafficCar& car) {
  engine::Scene& scene = *GetGameObject()->GetScene();
  engine::GameObject* object = scene.CreateObject("TrafficCar");
  object->SetLayer(Layers::TrafficCar);
  object->GetTransform().SetPositionAndRotation(car.position, car.rotation);
  // The move count is stored with the place just set, so LateUpdate leaves the object alone until
  // the car moves.
  _objects[car.id] = {object, car.moves};
  // The car's type is an index into the pool, and the name found there leads back to the kind. The
  // id picks the colour: car 7 with three colours gets number 1, and a kind without colours gets
  // 0.
  const std::string& name = _traffic->Pool()[static_cast<std::size_t>(car.type)].name;
  if (const TrafficCarKind* kind = TrafficCarKinds::Find(name))
    CarCreated.Raise(*object, *kind, static_cast<int>(car.id % std::max<std::size_t>(kind->colors.size(), 1)));
}

void TrafficController::OnRemoved(const engine::TrafficCar& car) {
  auto it = _objects.find(car.id);
  if (it == _objects.end()) return;
  if (engine::GameObject* object = it->second.object.Get()) engine::Destroy(object);
  _objects.erase(it);
}

// A crashed car is copied on each call from its physics body, whatever its move count says; a
// driving car only when the count has changed.
void TrafficController::LateUpdate() {
  if (!_traffic) return;
  for (const auto& car : _traffic->Cars()) {
    auto it = _objects.find(car->id);
    if (it == _objects.end()) continue;
    // A driving car that has not moved since is where its object already is.
    if (!car->crashed && it->second.moves == car->moves) continue;
    it->second.moves = car->moves;
    // Where the car is, not its body: a far car's body is moved only now and then.
    if (engine::GameObject* object = it->second.object.Get())
      object->GetTransform().SetPositionAndRotation(car->crashed ? car->body->Position() : car->position,
                                                    car->crashed ? car->body->Rotation() : car->rotation);
  }
}

// The callbacks are cut before the traffic system goes, so its teardown cannot call back into this
// component. The map is only emptied; the car objects are not destroyed here.
void TrafficController::OnDestroy() {
  if (_traffic) {
    _traffic->onSpawned = nullptr;
    _traffic->onRemoved = nullptr;
  }
  _traffic.reset();
  _objects.clear();
}

}  // namespace game
