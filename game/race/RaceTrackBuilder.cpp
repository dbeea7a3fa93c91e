#include "game/race/RaceTrackBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIPath.hpp"
#include "game/city/CityLayout.hpp"
#include "game/foundation/Layers.hpp"
#include "game/race/CheckPointModels.hpp"
#include "game/race/RaceCheckPoint.hpp"
#include "game/race/RaceWayPoint.hpp"
#include "game/race/Trigger.hpp"

namespace game {
namespace {

constexpr float kCornerDistance = 14;  // metres before and after a corner where the turn starts and ends
constexpr engine::Color kWayPointColor{1.0f, 0.55f, 0.05f};

float YawOf(const glm::vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

// Signed turn (degrees, positive to the right) from heading a to heading b.
float TurnAngle(const glm::vec3& a, const glm::vec3& b) {
  const float angle = std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z);
  return glm::degrees(angle);
}

bool Intersect(glm::vec2 p, glm::vec2 d, glm::vec2 q, glm::vec2 e, glm::vec2& out) {
  const float cross = d.x * e.y - d.y * e.x;
  if (std::abs(cross) < 1e-4f) return false;
  const glm::vec2 w = q - p;
  const float t = (w.x * e.y - w.y * e.x) / cross;
  out = p + d * t;
  return true;
}

// No point's limit is more than a car braking at `deceleration` can shed before the next
// point's: the straight's limit would otherwise hold until a few metres before a corner.
// Twice round the loop, so the corner after the last point reaches back over the first.
void LimitToBraking(std::vector<RaceTrackBuilder::PathPoint>& points, float deceleration) {
  if (deceleration <= 0 || points.size() < 2) return;
  const std::size_t n = points.size();
  for (std::size_t pass = 0; pass < 2 * n; ++pass) {
    const std::size_t i = n - 1 - pass % n, next = (i + 1) % n;
    const float d = glm::distance(points[i].position, points[next].position);
    const float v = points[next].speedLimit;
    points[i].speedLimit = std::min(points[i].speedLimit, std::sqrt(v * v + 2 * deceleration * d));
  }
}

}  // namespace

std::vector<RaceTrackBuilder::PathPoint> RaceTrackBuilder::Cornered(const std::vector<glm::vec3>& w,
                                                                    const TrackSpeeds& speeds) {
  std::vector<PathPoint> out;
  const std::size_t n = w.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back({w[i], speeds.straight});
    const glm::vec3 a = w[(i + n - 1) % n], b = w[i], c = w[(i + 1) % n], d = w[(i + 2) % n];
    const glm::vec3 in = glm::normalize(b - a), outDir = glm::normalize(d - c);
    if (std::abs(TurnAngle(in, outDir)) < 20) continue;
    glm::vec2 corner;
    if (!Intersect({b.x, b.z}, {in.x, in.z}, {c.x, c.z}, {outDir.x, outDir.z}, corner)) continue;
    const glm::vec3 k{corner.x, b.y, corner.y};
    // Only corners that lie between the two points (a real street corner).
    if (glm::dot(k - b, in) <= kCornerDistance || glm::dot(c - k, outDir) <= kCornerDistance) continue;
    out.push_back({k + outDir * kCornerDistance, speeds.corner});
  }
  LimitToBraking(out, speeds.braking);
  return out;
}

AIPath* RaceTrackBuilder::BuildPath(engine::GameObject& parent, const Route& route, const TrackSpeeds& speeds,
                                    std::shared_ptr<const BaseAIConfigAsset> config) {
  engine::Scene& scene = *parent.GetScene();
  engine::GameObject* object = scene.CreateObject("AIPath", &parent.GetTransform());
  object->SetActive(false);  // filled before it wakes
  auto* path = object->AddComponent<AIPath>();
  path->LoopedPath = route.loop;
  path->AIConfigAsset = std::move(config);
  int k = 0;
  // The lane lies laneOffset right of the centre line: room to the kerb on the right, to the line on the left.
  const float right = speeds.roadWidth * 0.5f - speeds.laneOffset - 1.5f;
  const float left = std::max(speeds.laneOffset - 1.0f, 0.5f);
  for (const PathPoint& p : Cornered(route.waypoints, speeds)) {
    engine::GameObject* point = scene.CreateObject(fmt::format("Point_{0}", ++k), &object->GetTransform());
    point->GetTransform().SetPosition(p.position);
    path->Waypoints.push_back({point, left, right, p.speedLimit});
  }
  object->SetActive(true);
  path->Build();
  return path;
}

void RaceTrackBuilder::BuildWayPoints(RaceCheckPoint& race, const Route& route, const TrackSpeeds& speeds) {
  engine::Scene& scene = *race.GetGameObject()->GetScene();
  // The way points live beside the checkpoint (it is switched off while its race runs).
  engine::GameObject* root = scene.CreateObject(race.GetGameObject()->Name() + "_WayPoints");
  const auto& w = route.waypoints;
  const std::size_t n = w.size();
  // Segment k runs from way point k to k + 1.
  auto segment = [&](std::size_t k) { return glm::normalize(w[(k + 1) % n] - w[k % n]); };
  const auto gate = CheckPointModels::GateMesh(speeds.roadWidth, 5.5f, kWayPointColor);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 here = w[i];
    const glm::vec3 in = segment(i + n - 1);
    // The sign tells the turn after this point: the road in against the road two points on,
    // unless the car is already in the middle of a turn.
    const bool turning = std::abs(TurnAngle(segment(i + n - 2), in)) >= 20;
    const float turn = turning ? 0.0f : TurnAngle(in, segment(i + 1));
    engine::GameObject* object = scene.CreateObject(fmt::format("WayPoint_{0}", i + 1), &root->GetTransform());
    object->GetTransform().SetPosition(here);
    object->GetTransform().SetEulerAngles({0, YawOf(in), 0});
    object->SetLayer(Layers::Triggers);
    // Centred on the carriageway: the route runs in the right-hand lane.
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetCenter({-speeds.laneOffset, 3, 0});
    box->SetSize({speeds.roadWidth + 4, 6, 4});
    box->SetTrigger(true);
    auto* trigger = object->AddComponent<Trigger>();
    trigger->_layers = engine::LayerMask::Bit(Layers::PlayerCar) | engine::LayerMask::Bit(Layers::BotCar);
    auto* point = object->AddComponent<RaceWayPoint>();
    point->_trigger = trigger;
    engine::GameObject* marker = CheckPointModels::Gate(*object, gate, kWayPointColor, true);
    marker->GetTransform().SetLocalPosition({-speeds.laneOffset, 0, 0});
    point->_render = marker;
    const float a = std::abs(turn);
    point->_direction = a < 20 ? TurnDirection::Forward : turn > 0 ? TurnDirection::Right : TurnDirection::Left;
    point->_difficulty = a < 67 ? TurnDegrees::Degrees45
                         : a < 112 ? TurnDegrees::Degrees90
                         : a < 157 ? TurnDegrees::Degrees135
                                   : TurnDegrees::Degrees180;
    race.GetRaceData()._points.emplace_back(point);
    object->SetActive(false);
  }
}

}  // namespace game
