/*
 * Keeps one route at a time as a list of points that a routine recomputes while the route is
 * shown. A request picks or places a target, replaces the running routine and lets UpdatePath
 * refill the points through PointsBetween. HidePath is the common way back to no route: it stops
 * the routine and clears the points, the current target and the marker. Start creates the fixed
 * targets from the city's slots, and a target reports back through ReportTriggerCollision when a
 * vehicle reaches it.
 */
#include "game/traffic/PathFinder.hpp"

#include <algorithm>


#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routines.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/city/City.hpp"
#include "game/foundation/Layers.hpp"
#include "game/traffic/PathTarget.hpp"

namespace game {

STREETLINE_COMPONENT(PathFinder);

// Projects the slot onto each road segment and keeps the closest point, the first one on a tie.
// For a road from (0, 0) to (10, 0) and a slot at (4, 3), t is 40 / 100 = 0.4 and the place is (4,
// 0). Without a usable edge the slot's own x and z are returned; the height is 0 either way.
glm::vec3 PathFinder::TargetPlace(const CityLayout& layout, const Slot& slot) {
  const glm::vec2 p(slot.position.x, slot.position.z);
  glm::vec2 best = p;
  float bestDistance = 1e30f;
  for (const RoadEdge& e : layout.edges) {
    if (e.from < 0 || e.to < 0 || static_cast<std::size_t>(std::max(e.from, e.to)) >= layout.nodes.size()) continue;
    const glm::vec2 a = layout.nodes[static_cast<std::size_t>(e.from)].position;
    const glm::vec2 b = layout.nodes[static_cast<std::size_t>(e.to)].position;
    const glm::vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    // Clamping keeps the point between the road's ends, and a road of no length counts as its
    // start point instead of dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 q = a + d * t;
    if (const float distance = glm::length(p - q); distance < bestDistance) bestDistance = distance, best = q;
  }
  return {best.x, 0.0f, best.y};
}

void PathFinder::Visit(engine::Archive& a) {
  a.Field("_point", _point);
  a.Field("_groundMask", _groundMask);
  a.Field("_targetSlotPrefix", _targetSlotPrefix);
}

void PathFinder::OnAwake() { HidePath(); }

void PathFinder::Start() {
  engine::Scene& scene = *GetGameObject()->GetScene();
  const auto cities = scene.FindObjectsOfType<City>();
  if (cities.empty() || _targetSlotPrefix.empty()) return;
  for (const Slot* slot : cities.front()->Layout().SlotsWithPrefix(_targetSlotPrefix)) {
    engine::GameObject* object = scene.CreateObject(slot->name, &GetTransform());
    object->GetTransform().SetPosition(TargetPlace(cities.front()->Layout(), *slot));
    object->SetLayer(Layers::Triggers);
    object->AddComponent<PathTarget>();
    auto* volume = object->AddComponent<engine::BoxCollider>();
    volume->SetTrigger(true);
    volume->SetSize(TargetVolume);
    // Raised by half its height, so the box stands on the ground from 0 to 8 m.
    volume->SetCenter({0.0f, TargetVolume.y * 0.5f, 0.0f});
  }
}

void PathFinder::ShowMarker(bool shown) {
  if (PathTarget* marker = _point.Get()) marker->GetGameObject()->SetActive(shown);
}

void PathFinder::HidePath() {
  StopRoutine();
  _points.reset();
  _currentTarget.Reset();
  ShowMarker(false);
}

void PathFinder::StopRoutine() {
  if (_routine) _routine.Stop();
  _routine = {};
}

// HidePath leaves no current target, so a route to a given transform is not ended by
// ReportTriggerCollision; the caller has to hide or replace it.
void PathFinder::ShowPath(engine::Transform* origin, engine::Transform* target) {
  HidePath();
  StartRoutine(origin, target);
}

void PathFinder::ShowPath(engine::Transform* origin, const glm::vec3& position) {
  // Must come before anything clears the current target, because GetNewTarget compares with it to
  // notice a second pick of the same target.
  PathTarget* target = GetNewTarget(position);
  _currentTarget = target;
  if (!target) {
    HidePath();
    return;
  }
  ShowMarker(target == _point.Get());
  StartRoutine(origin, &target->GetTransform());
}

void PathFinder::StartRoutine(engine::Transform* origin, engine::Transform* target) {
  StopRoutine();
  // The base class is named because this class's own StartRoutine hides it. The previous routine
  // is stopped first, so two routes never write the points in turn.
  _routine = engine::Component::StartRoutine(UpdatePath(origin ? origin->GetGameObject() : nullptr,
                                                        target ? target->GetGameObject() : nullptr));
}

// Both ends are tested again on each round, as either object may go away during the wait. Ending
// here leaves the last points in place until HidePath.
engine::Routine PathFinder::UpdatePath(engine::Ref<engine::GameObject> origin, engine::Ref<engine::GameObject> target) {
  for (;;) {
    if (!origin) {
      engine::log::Error("[PathFinder::UpdatePath] Origin is null");
      co_return;
    }
    if (!target) {
      engine::log::Error("[PathFinder::UpdatePath] Target is null");
      co_return;
    }
    _points = PointsBetween(origin->GetTransform().Position(), target->GetTransform().Position());
    co_await engine::WaitForSeconds{UpdateDelaySeconds};
  }
}

std::vector<glm::vec3> PathFinder::PointsBetween(const glm::vec3& origin, const glm::vec3& target) const {
  std::vector<glm::vec3> points{origin};
  // get() waits if the mesh is still being built, and runs the build here if it was deferred. The
  // valid() test covers a finder that was given no mesh, and a failed build yields null; both
  // leave the straight line.
  if (const auto mesh = _navMesh.valid() ? _navMesh.get() : nullptr) {
    // The search runs between the nearest places on the mesh, but the exact ends stay first and
    // last in the result, so there are at least two points.
    glm::vec3 from = origin, to = target;
    mesh->NearestPoint(origin, from);
    mesh->NearestPoint(target, to);
    engine::NavPath path;
    if (mesh->FindPath(from, to, path)) points.insert(points.end(), path.corners.begin(), path.corners.end());
  }
  points.push_back(target);
  return points;
}

// Tries a target near the position, then the free marker on the ground, then keeps what is
// current. Null tells ShowPath to hide the route: the current target was picked again, or the
// place is no use and nothing was current.
PathTarget* PathFinder::GetNewTarget(const glm::vec3& position) {
  if (PathTarget* closest = GetClosestTarget(position)) {
    if (closest != CurrentTarget()) return closest;
    engine::log::Info("[PathFinder::GetNewTarget] Same point, removing point");
    return nullptr;
  }
  glm::vec3 ground;
  if (PathTarget* marker = _point.Get(); marker && TryGetClosestGroundPosition(position, _groundMask, ground)) {
    marker->GetTransform().SetPosition(ground);
    return marker;
  }
  engine::log::Info("[PathFinder::GetNewTarget] Invalid point, don't change point");
  return CurrentTarget();
}

PathTarget* PathFinder::GetClosestTarget(const glm::vec3& position) const {
  engine::QueryFilter filter;
  // Target volumes are triggers, so the query has to include them.
  filter.triggers = engine::QueryTriggerInteraction::Collide;
  const auto hits = engine::PhysicsWorld::Of(*GetGameObject()->GetScene())
                        .OverlapCapsule(position + CheckerTopY, position + CheckerBottomY, FindingRadius, filter);
  // A target with several colliders can appear more than once, which does no harm as only the
  // closest is returned.
  std::vector<PathTarget*> found;
  for (const engine::RaycastHit& hit : hits)
    if (hit.collider)
      if (auto* target = hit.collider->GetComponentInParent<PathTarget>()) found.push_back(target);
  if (found.empty()) return nullptr;
  auto distance2 = [&](const PathTarget* t) {
    const glm::vec3 d = t->GetTransform().Position() - position;
    return glm::dot(d, d);
  };
  std::stable_sort(found.begin(), found.end(), [&](const PathTarget* a, const PathTarget* b) { return distance2(a) < distance2(b); });
  return found.front();
}

bool PathFinder::TryGetClosestGroundPosition(const glm::vec3& position, std::uint32_t mask, glm::vec3& out) const {
  engine::RaycastHit hit;
  // The ray starts 100 m above the position and reaches 100 m below it. The mask is checked on the
  // first hit and not given to the ray, so a roof above the ground rejects the place instead of
  // being passed through.
  if (engine::PhysicsWorld::Of(*GetGameObject()->GetScene()).Raycast(position + CheckerTopY, {0, -1, 0}, hit, CheckerLength) &&
      (mask & engine::LayerMask::Bit(hit.layer))) {
    out = hit.point;
    return true;
  }
  out = glm::vec3(0.0f);
  return false;
}

void PathFinder::ReportTriggerCollision(PathTarget* target) {
  // Driving through any other target on the way leaves the route alone.
  if (target && target == CurrentTarget()) HidePath();
}

}  // namespace game
