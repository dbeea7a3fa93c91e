/*
 * Builds the city's drift and police cars from the layout's ground patches and keeps only those
 * near the player running. Populate sorts the patches into drift and police areas, creates the
 * cars and subscribes to the race events. Each car gets an entry in _drivers with its starting
 * pose, which FixedUpdate, PutAway and BringBack then walk through. The _away flag decides who
 * controls waking: while a race has the cars put away, FixedUpdate leaves them alone.
 */
#include "game/session/CityAIDrivers.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/ai/DriftAIControl.hpp"
#include "game/ai/PursuitAIControl.hpp"
#include "game/city/CityLayout.hpp"
#include "game/foundation/Layers.hpp"
#include "game/foundation/ObjectLoader.hpp"
#include "game/race/RaceController.hpp"
#include "game/race/RaceEvents.hpp"
#include "game/vehicle/CarBodyLook.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(CityAIDrivers);

namespace {

constexpr float kKerb = 0.3f;  // spawn height above the ground patch
const engine::Color kPoliceColor{0.08f, 0.1f, 0.22f, 1.0f};

// Landmarks are placed in world space, so their x and z are tested against the rectangle and the
// height is ignored.
bool HoldsStadium(const CityLayout& layout, const Rect& area) {
  return std::any_of(layout.landmarks.begin(), layout.landmarks.end(), [&](const Landmark& l) {
    return l.kind == LandmarkKind::Stadium && area.Contains({l.position.x, l.position.z});
  });
}

}  // namespace

// Only the tuning values go through the archive. The player, the driver list and the away flag are
// run-time state that starts afresh in each scene.
void CityAIDrivers::Visit(engine::Archive& a) {
  a.Field("_driftSettings", _driftSettings);
  a.Field("_pursuitSettings", _pursuitSettings);
  a.Field("_driftCarIds", _driftCarIds);
  a.Field("_policeCarId", _policeCarId);
  a.Field("_awakeDistance", _awakeDistance);
  a.Field("_driftSpeed", _driftSpeed);
}

// Expects a single call per scene, because cars and subscriptions are appended to the lists.
// _player must be set first, since AddPoliceCar takes its chase target from it.
void CityAIDrivers::Populate(const CityLayout& layout, CarController& player) {
  _player = player.GetGameObject();
  std::vector<Rect> driftAreas, policeAreas;
  // One dirt block, then the plazas with room round their landmark; the stadium's plaza is the police's.
  for (const GroundPatch& patch : layout.ground)
    if (patch.surface == SurfaceKind::Dirt && driftAreas.empty()) driftAreas.push_back(patch.rect);
  for (const GroundPatch& patch : layout.ground) {
    if (patch.surface != SurfaceKind::Plaza) continue;
    // The size is read again for each plaza, so layout order decides who gets one. With three
    // drift ids and a dirt block, the first two plazas without a stadium become drift areas and
    // the rest go to the police.
    const bool open = !HoldsStadium(layout, patch.rect) && driftAreas.size() < _driftCarIds.size();
    (open ? driftAreas : policeAreas).push_back(patch.rect);
  }
  // Area and car id share an index. An area too small for a loop therefore leaves its id unused
  // rather than passing it to the next area.
  for (std::size_t i = 0; i < driftAreas.size() && i < _driftCarIds.size(); ++i)
    if (AIPath* path = LoopAround(driftAreas[i], 14.0f, "DriftLoop_" + std::to_string(i)))
      AddDriftCar(*path, _driftCarIds[i]);
  // A police car in the corner of each remaining plaza, looking out over the crossing.
  for (const Rect& area : policeAreas) {
    const glm::vec2 c = area.Center();
    // The second component of these vectors is world z. On an 80 by 80 plaza centred on the origin
    // the corner is (-34, 34), and atan2(-34, 34) turns the car to -45 degrees, away from the
    // centre.
    const glm::vec2 corner{area.minX + 6.0f, area.maxZ - 6.0f};
    const glm::vec2 out = corner - c;
    AddPoliceCar({corner.x, 0.0f, corner.y}, glm::degrees(std::atan2(out.x, out.y)));
  }
  RaceEvents& races = RaceController::Events();
  _raceEvents.push_back(races.onPrepare.Subscribe([this](RaceController&) { PutAway(); }));
  _raceEvents.push_back(races.onFinish.Subscribe([this](RaceController&) { BringBack(); }));
  _raceEvents.push_back(races.onLeave.Subscribe([this](RaceController&) { BringBack(); }));
  engine::log::Info("[CityAIDrivers::Populate] {0} drift and {1} police cars", driftAreas.size(),
                    _drivers.size() - std::min(_drivers.size(), driftAreas.size()));
}

// Returns null when less than 20 units of width or depth remain after the inset; Populate then
// places no car there. The path object hangs under this component's object, and its waypoints hang
// under the path.
AIPath* CityAIDrivers::LoopAround(const Rect& area, float inset, const std::string& name) {
  const Rect r = area.Inset(inset);
  if (r.Width() < 20 || r.Depth() < 20) return nullptr;
  engine::Scene& scene = *GetGameObject()->GetScene();
  engine::GameObject* object = scene.CreateObject(name, &GetTransform());
  auto* path = object->AddComponent<AIPath>();
  path->LoopedPath = true;
  // A square with its corners cut: four sharp turns a lap, each one a drift.
  const glm::vec2 c = r.Center();
  // The ring is in units of the half size, so cut is a quarter of it. With hx and hz of 20 the
  // first two points lie at (-20, -15) and (-20, 15) from the centre: a straight of 30 along the
  // low x side, then a diagonal of 5 by 5.
  const float hx = r.Width() * 0.5f, hz = r.Depth() * 0.5f, cut = 0.25f;
  const glm::vec2 ring[] = {{-1, -1 + cut}, {-1, 1 - cut}, {-1 + cut, 1}, {1 - cut, 1},
                            {1, 1 - cut},   {1, -1 + cut}, {1 - cut, -1}, {-1 + cut, -1}};
  int n = 0;
  for (const glm::vec2& k : ring) {
    engine::GameObject* point = scene.CreateObject("P" + std::to_string(n++), &object->GetTransform());
    point->GetTransform().SetPosition({c.x + k.x * hx, 0.3f, c.y + k.y * hz});
    path->Waypoints.push_back({point, 2, 2, _driftSpeed});
  }
  // Build waits until the eight waypoints are in the list, because AddDriftCar asks the finished
  // path for its first route point.
  path->Build();
  return path;
}

// Makes the part drift and police cars have in common. The caller adds the AI component and then
// calls InitializeBot; a null result means no car was left in the scene.
CarController* CityAIDrivers::CreateCar(int carId, const glm::vec3& position, float yawDegrees, const std::string& name) {
  auto carTemplate = TemplateLoader::LoadCar(carId);
  engine::GameObject* object = carTemplate ? carTemplate->Instantiate(*GetGameObject()->GetScene()) : nullptr;
  CarController* car = object ? object->GetComponent<CarController>() : nullptr;
  // One branch covers a missing template, a failed instantiation and an object without a
  // CarController. In the last case the object already exists and has to be destroyed.
  if (!car) {
    engine::log::Error("[CityAIDrivers::CreateCar] No car template for car {0}", carId);
    if (object) engine::Destroy(object);
    return nullptr;
  }
  object->SetName(name);
  // On the bots' layer: traffic brakes for them and the player's checkpoints ignore them.
  object->SetLayerRecursively(Layers::BotCar);
  // Refreshed after the layer change, so that the colliders take up the new layer.
  for (engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(true)) collider->Refresh();
  object->GetTransform().SetPositionAndRotation(position + glm::vec3(0, kKerb, 0),
                                                glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  car->Init();
  return car;
}

void CityAIDrivers::AddDriftCar(AIPath& path, int carId) {
  const AIPath::RoutePoint start = path.GetRoutePoint(0);
  // Yaw is measured from +z towards +x, hence x comes first: a route leaving along +x gives
  // atan2(1, 0), which is 90 degrees.
  const float yaw = glm::degrees(std::atan2(start.Direction.x, start.Direction.z));
  CarController* car = CreateCar(carId, start.Position, yaw, "DriftCar_" + std::to_string(_drivers.size()));
  if (!car) return;
  car->EnableEsp(false);  // the stability help would straighten every slide
  auto* ai = car->GetGameObject()->AddComponent<DriftAIControl>();
  ai->AIConfigAsset = DriftAIConfigAsset::Load(_driftSettings);
  ai->Path = &path;
  car->InitializeBot();
  // The pose is read back from the car, so it includes the kerb lift and BringBack can use it
  // unchanged.
  _drivers.push_back({car->GetGameObject(), nullptr, car->GetTransform().Position(), car->GetTransform().Rotation()});
}

void CityAIDrivers::AddPoliceCar(const glm::vec3& position, float yawDegrees) {
  CarController* car = CreateCar(_policeCarId, position, yawDegrees, "PoliceCar_" + std::to_string(_drivers.size()));
  if (!car) return;
  engine::GameObject* object = car->GetGameObject();
  if (auto* look = object->GetComponent<CarBodyLook>()) look->BodyColor = kPoliceColor;
  const VehicleBounds& b = car->Bounds();
  // The bar is a child of the car and is placed in its local space: at the top of the bounds, a
  // tenth of the half length back from the middle.
  if (engine::GameObject* bar = engine::Resources::Instantiate("Props/P_PoliceLightBar", *object->GetScene(), &object->GetTransform()))
    bar->GetTransform().SetLocalPosition({b.center.x, b.center.y + b.halfExtents.y, b.center.z - b.halfExtents.z * 0.1f});
  auto* ai = object->AddComponent<PursuitAIControl>();
  ai->AIConfigAsset = PursuitAIConfigAsset::Load(_pursuitSettings);
  if (_player)
    if (auto* player = _player->GetComponent<CarController>()) ai->TargetRB = player->RB();
  car->InitializeBot();
  // The raw AI pointer belongs to a component on the car object, so it may be used only after the
  // car reference has been found alive, as the loops below do.
  _drivers.push_back({object, ai, object->GetTransform().Position(), object->GetTransform().Rotation()});
}

// The flag matters as much as the deactivation: without it the next FixedUpdate would wake the
// cars near the player again.
void CityAIDrivers::PutAway() {
  _away = true;
  for (const Driver& driver : _drivers)
    if (engine::GameObject* car = driver.car.Get()) car->SetActive(false);
}

void CityAIDrivers::BringBack() {
  // Finishing and leaving a race both lead here. If one follows the other, the second call must
  // not throw cars that are driving again back to their start.
  if (!_away) return;
  _away = false;
  for (const Driver& driver : _drivers) {
    engine::GameObject* car = driver.car.Get();
    if (!car) continue;
    // Back to waiting where it was placed; FixedUpdate wakes it when the player comes near.
    if (driver.pursuit) driver.pursuit->InPursuit = false;
    // The car is reset while still inactive, and the chase flag is cleared first so that an old
    // pursuit cannot keep it awake far from the player.
    if (auto* controller = car->GetComponent<CarController>()) controller->ResetToRoad(driver.startPosition, driver.startRotation);
  }
}

// The race handlers capture this object, so their subscriptions must end with it.
void CityAIDrivers::OnDestroy() { _raceEvents.clear(); }

void CityAIDrivers::FixedUpdate() {
  engine::GameObject* player = _player.Get();
  if (!player || _away) return;
  const glm::vec3 at = player->GetTransform().Position();
  for (const Driver& driver : _drivers) {
    engine::GameObject* car = driver.car.Get();
    if (!car) continue;
    const float d = glm::distance(car->GetTransform().Position(), at);
    const bool chasing = driver.pursuit && driver.pursuit->InPursuit;
    // With the default 320, a car wakes below 320 and sleeps above 360. At 340 it keeps whichever
    // state it had, so a player hovering near the limit does not toggle it.
    if (car->ActiveSelf() && d > _awakeDistance + 40.0f && !chasing) car->SetActive(false);
    else if (!car->ActiveSelf() && d < _awakeDistance) car->SetActive(true);
  }
}

}  // namespace game
