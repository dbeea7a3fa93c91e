/*
 * Turns the named slots of a city layout into the checkpoints, races and death zones of a scene.
 * Awake finds the city and hands its layout to Build, which gives each slot an id from its name
 * and picks a builder by the id's hundreds. The builders share Place for the object and AddVolume
 * for its trigger, then hang a model and, apart from the currency pick-ups, a banner on it. Races
 * also get way points, and bot races an AI path, when the city has a route under the slot's name.
 * The death zones come last and depend only on the city's size.
 */
#include "game/race/CheckPointsLoader.hpp"

#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/city/City.hpp"
#include "game/foundation/Layers.hpp"
#include "engine/render/MeshWriter.hpp"
#include "game/race/BotRaceCheckPoint.hpp"
#include "game/race/CheckPointBanner.hpp"
#include "game/race/CheckPointManager.hpp"
#include "game/race/CheckPointModels.hpp"
#include "game/race/CurrencyCheckPoint.hpp"
#include "game/race/DeathZoneTrigger.hpp"
#include "game/race/JumpCheckPoint.hpp"
#include "game/race/RaceTrackBuilder.hpp"
#include "game/race/SpeedCheckPoint.hpp"
#include "game/race/Trigger.hpp"

namespace game {

STREETLINE_COMPONENT(CheckPointsLoader);

namespace {

constexpr engine::Color kRaceArch{0.85f, 0.1f, 0.15f};
constexpr engine::Color kTimeArch{0.1f, 0.45f, 0.95f};
constexpr engine::Color kSpeedGate{0.95f, 0.8f, 0.1f};

struct Kind {
  const char* prefix;
  int base;
};
// The hundreds of each base must match the cases of the switch in Build, so a new kind needs a row
// here and a case there.
constexpr Kind kKinds[] = {{"CurrencyPoint_", 100}, {"JumpPoint_", 200}, {"SpeedPoint_", 300},
                           {"TimeRace_", 400},      {"BotRace_", 500}};

// The slot's position is set as a world position. Only yaw is applied, so the object's own up axis
// stays vertical and the builders can treat local y offsets as heights.
engine::GameObject* Place(engine::Scene& scene, engine::GameObject& parent, const Slot& slot) {
  engine::GameObject* object = scene.CreateObject(slot.name, &parent.GetTransform());
  object->GetTransform().SetPosition(slot.position);
  object->GetTransform().SetEulerAngles({0, slot.yawDegrees, 0});
  return object;
}

// A trigger volume of the checkpoint, counted for the player's car only.
Trigger* AddVolume(engine::GameObject& object, const glm::vec3& center, const glm::vec3& size) {
  object.SetLayer(Layers::Triggers);
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  box->SetTrigger(true);
  auto* trigger = object.AddComponent<Trigger>();
  trigger->_layers = engine::LayerMask::Bit(Layers::PlayerCar);
  return trigger;
}

// Drops the point onto each edge's segment in the ground plane and keeps the width of the closest.
// The clamp holds the foot of the perpendicular between the two nodes, and the 1e-6 floor avoids
// dividing by zero on an edge without length. On a tie the earlier edge wins; a city without edges
// gives 10.
float RoadWidthAt(const CityLayout& city, const glm::vec3& p) {
  // The nearest road edge's width (the slot lies on one).
  float best = 1e9f, width = 10;
  for (const RoadEdge& e : city.edges) {
    const glm::vec2 a = city.nodes[std::size_t(e.from)].position, b = city.nodes[std::size_t(e.to)].position;
    const glm::vec2 q{p.x, p.z}, ab = b - a;
    const float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    const float d = glm::distance(q, a + ab * t);
    if (d < best) {
      best = d;
      width = e.width;
    }
  }
  return width;
}

void BuildCurrency(engine::Scene& scene, engine::GameObject& root, const Slot& slot, int id) {
  engine::GameObject* object = Place(scene, root, slot);
  auto* point = object->AddComponent<CurrencyCheckPoint>();
  point->SetupId(id);
  // The box is centred 1 above the slot and 4 tall, so it reaches from 1 below the slot to 3 above
  // it.
  point->_trigger = AddVolume(*object, {0, 1, 0}, {5, 4, 5});
  auto* view = object->AddComponent<CurrencyModelView>();
  view->_softModel = CheckPointModels::Coin(*object);
  view->_hardModel = CheckPointModels::CashStack(*object);
  point->_modelView = view;
  point->_adsObject = CheckPointModels::AdsMarker(*object);
}

void BuildJump(engine::Scene& scene, engine::GameObject& root, const Slot& slot, int id) {
  engine::GameObject* object = Place(scene, root, slot);
  auto* point = object->AddComponent<JumpCheckPoint>();
  point->SetupId(id);
  // The lip of the ramp: the jump counts from leaving it.
  point->_trigger = AddVolume(*object, {0, 1.5f, -1.0f}, {9, 4, 3});
  engine::GameObject* sign = scene.CreateObject("Banner", &object->GetTransform());
  // Taking the slot's height off again puts the foot of the sign at height zero, however high the
  // ramp's lip is. It stands 7 to the side and 8 back along local z.
  sign->GetTransform().SetLocalPosition({7, -slot.position.y, -8});
  CheckPointModels::SignPost(*sign);
  point->_banner = sign->AddComponent<CheckPointBanner>();
}

void BuildSpeed(engine::Scene& scene, engine::GameObject& root, const Slot& slot, int id, float roadWidth, float laneOffset) {
  engine::GameObject* object = Place(scene, root, slot);
  auto* point = object->AddComponent<SpeedCheckPoint>();
  point->SetupId(id);
  // The slot lies beside the road's centre line by the lane offset, so volume and gate are both
  // shifted back by it. For a 16 wide road the offset is 2: the gate spans local x from -10 to 6,
  // and the volume, 8 + 2 = 10 wide, from -7 to 3.
  point->_trigger = AddVolume(*object, {-laneOffset, 2, 0}, {roadWidth * 0.5f + laneOffset, 5, 3});
  engine::GameObject* gate = CheckPointModels::Gate(*object, roadWidth, 6.0f, kSpeedGate, false);
  gate->GetTransform().SetLocalPosition({-laneOffset, 0, 0});
  point->_banner = object->AddComponent<CheckPointBanner>();
}

template <class T>
T* BuildRace(engine::Scene& scene, engine::GameObject& root, const Slot& slot, int id, engine::Color color, float width) {
  engine::GameObject* object = Place(scene, root, slot);
  auto* point = object->AddComponent<T>();
  point->SetupId(id);
  // Volume and arch both stand 6 along local z from the slot, so the race is offered under the
  // arch. The object itself stays at the slot, which Build uses as the start point of a bot race.
  point->_trigger = AddVolume(*object, {0, 2, 6}, {8, 5, 4});
  engine::GameObject* arch = CheckPointModels::Gate(*object, width, 6.5f, color, true);
  arch->GetTransform().SetLocalPosition({0, 0, 6});
  point->_banner = object->AddComponent<CheckPointBanner>();
  return point;
}

std::shared_ptr<engine::Mesh> WaterMesh(float minX, float minZ, float maxX, float maxZ) {
  auto mesh = std::make_shared<engine::Mesh>();
  engine::MeshWriter w(*mesh);
  w.SetColor({0.12f, 0.38f, 0.62f});
  w.Floor(minX, minZ, maxX, maxZ, 0.15f);
  return mesh;
}

// Unlike AddVolume this sets no layer filter: DeathZoneTrigger itself checks whether a car has
// entered, and bots count too.
void AddDeathZone(engine::Scene& scene, engine::GameObject& root, const char* name, const glm::vec3& center,
                  const glm::vec3& size) {
  engine::GameObject* zone = scene.CreateObject(name, &root.GetTransform());
  zone->SetLayer(Layers::Triggers);
  zone->GetTransform().SetPosition(center);
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(true);
  zone->AddComponent<DeathZoneTrigger>();
}

void BuildDeathZones(const CityLayout& city, engine::Scene& scene, bool render) {
  engine::GameObject* root = scene.CreateObject("DeathZones");
  const float half = city.size * 0.5f;
  constexpr float margin = 480;  // the open ground ends 500 m past the city
  // The sea east of the ring road.
  const float seaFrom = half + 15, seaTo = half + margin;
  // The zone starts 8 further out than the water, so a car may touch the shore before it is
  // caught, and ends level with it. With a city size of 1000, half is 500 and the water runs from
  // 515 to 980; the zone is centred at 751.5 and 457 wide, from 523 to 980.
  AddDeathZone(scene, *root, "Sea", {(seaFrom + seaTo) * 0.5f + 4, 0.5f, 0}, {seaTo - seaFrom - 8, 4, 2 * (half + margin)});
  // Without rendering only the visible water is left out; the zones stay, so a headless run plays
  // by the same rules.
  if (render) {
    engine::GameObject* water = scene.CreateObject("SeaSurface", &root->GetTransform());
    auto* renderer = water->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(WaterMesh(seaFrom, -half - margin, seaTo, half + margin));
    auto material = engine::Material::Colored(engine::Color::White());
    material->Smoothness = 0.9f;
    renderer->SetMaterial(material);
    renderer->SetCastShadows(false);
  }
  // The walls are 20 thick and begin where the sea zone ends: for a size of 1000 the edge is 990,
  // so they fill 980 to 1000. The span of 2020 reaches 10 past their outer faces, which closes the
  // corners. They go down to -30, just where the top of the zone below begins.
  const float edge = half + margin + 10, span = 2 * edge + 40;
  AddDeathZone(scene, *root, "EdgeNorth", {0, 0, edge}, {span, 60, 20});
  AddDeathZone(scene, *root, "EdgeSouth", {0, 0, -edge}, {span, 60, 20});
  AddDeathZone(scene, *root, "EdgeWest", {-edge, 0, 0}, {20, 60, span});
  AddDeathZone(scene, *root, "Below", {0, -40, 0}, {span, 20, span});
}

}  // namespace

void CheckPointsLoader::Visit(engine::Archive& a) { a.Field("_botSettings", _botSettings); }

// The first matching prefix decides and the number after it is added to the base: "JumpPoint_7"
// gives 207. A name of no known kind gives 0, which Build skips. Slot numbers must stay below 100,
// or the id runs into the next kind's hundreds.
int CheckPointsLoader::IdOf(const std::string& slotName) {
  for (const Kind& kind : kKinds) {
    const std::string prefix = kind.prefix;
    if (slotName.rfind(prefix, 0) == 0) return kind.base + std::atoi(slotName.c_str() + prefix.size());
  }
  return 0;
}

// The city must have its layout by now, since it is read at once. Only the first city found is
// used; without one an error is logged and nothing is built, not even the death zones.
void CheckPointsLoader::Awake() {
  engine::Scene& scene = *GetGameObject()->GetScene();
  auto cities = scene.FindObjectsOfType<City>(true);
  if (cities.empty()) {
    engine::log::Error("[CheckPointsLoader::Awake] No city in the scene: no checkpoints");
    return;
  }
  Build(cities.front()->Layout(), scene, _botSettings);
}

CheckPointManager* CheckPointsLoader::Build(const CityLayout& city, engine::Scene& scene, const std::string& botSettings) {
  engine::GameObject* root = scene.CreateObject("CheckPoints");
  auto* manager = root->AddComponent<CheckPointManager>();
  const bool render = !engine::Runtime::Get().Headless();
  auto botConfig = RaceAIConfigAsset::Load(botSettings);
  int count = 0;
  for (const Slot& slot : city.slots) {
    const int id = IdOf(slot.name);
    if (id == 0) continue;
    ++count;
    const float width = RoadWidthAt(city, slot.position);
    TrackSpeeds speeds;
    speeds.roadWidth = width;
    // The wider the road, the smaller the share of it: 24 gives 24 / 12 = 2, 16 gives 16 / 8 = 2,
    // and 10 gives 10 / 4 = 2.5. The limits are exclusive, so a road of exactly 12 still divides
    // by 4 and gets 3.
    speeds.laneOffset = width / (width > 20 ? 12.0f : width > 12 ? 8.0f : 4.0f);
    speeds.straight = width > 20 ? 36.0f : 30.0f;
    // May be null. A race without a route still gets its arch and trigger, but no way points, AI
    // path or start point.
    const Route* route = city.FindRoute(slot.name);
    switch (id / 100) {
      case 1: BuildCurrency(scene, *root, slot, id); break;
      case 2: BuildJump(scene, *root, slot, id); break;
      case 3: BuildSpeed(scene, *root, slot, id, width, speeds.laneOffset); break;
      case 4: {
        auto* race = BuildRace<TimeRaceCheckPoint>(scene, *root, slot, id, kTimeArch, width);
        if (route) RaceTrackBuilder::BuildWayPoints(*race, *route, speeds);
        break;
      }
      case 5: {
        auto* race = BuildRace<BotRaceCheckPoint>(scene, *root, slot, id, kRaceArch, width);
        if (route) {
          RaceTrackBuilder::BuildWayPoints(*race, *route, speeds);
          // The path is made under the shared root, not under the race's own object, and takes the
          // same speeds as the way points so that bots and gates follow the same lane.
          race->_aiPath = RaceTrackBuilder::BuildPath(*root, *route, speeds, botConfig);
          race->_startPoint = race->GetGameObject();
        }
        break;
      }
      default: break;
    }
  }
  BuildDeathZones(city, scene, render);
  engine::log::Info("[CheckPointsLoader::Build] {0} checkpoints placed", count);
  return manager;
}

}  // namespace game
