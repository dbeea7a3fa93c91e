/*
 * Answers where a car should be at a given distance along a line of way points, and which way the
 * line runs there. Build caches positions and running distances; GetRoutePosition finds the
 * stretch that holds the distance and uses the fraction along it for both the curve and the linear
 * blends. Positions come from the cache but zones and limits from Waypoints, so a moved, added or
 * removed way point calls for a new Build.
 */
#include "game/ai/AIPath.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "game/ai/AIPathRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(AIPath);

glm::vec3 AIPath::WaypointData::position() const {
  const engine::GameObject* point = Point.Get();
  return point ? point->GetTransform().Position() : glm::vec3(0.0f);
}

glm::vec3 AIPath::WaypointData::localPosition() const {
  const engine::GameObject* point = Point.Get();
  return point ? point->GetTransform().LocalPosition() : glm::vec3(0.0f);
}

void AIPath::WaypointData::Visit(engine::Archive& a) {
  a.Field("Point", Point);
  a.Field("OvertakeZoneLeft", OvertakeZoneLeft);
  a.Field("OvertakeZoneRight", OvertakeZoneRight);
  a.Field("SpeedLimit", SpeedLimit);
}

void AIPath::Visit(engine::Archive& a) {
  a.Field("LoopedPath", LoopedPath);
  a.Field("MaxSpeedLimit", MaxSpeedLimit);
  a.Field("Waypoints", Waypoints);
}

void AIPath::Awake() {
  Register();
  Build();
}

// Reached from both Awake and Build, as a path set up by code may be built first; the flag keeps
// it from being listed twice.
void AIPath::Register() {
  if (_registered) return;
  _registered = true;
  AIPathRegistry::Add(this);
}

AIPath* AIPath::FirstPath() { return AIPathRegistry::First(); }
std::vector<AIPath*> AIPath::AIPaths() { return AIPathRegistry::Live(); }

// With way points at 0, 10 and 30 on a straight line, a loop stores distances 0, 10, 30, 60 and
// length 60, an open path 0, 10, 30 and length 30. Fewer than two way points leave the caches
// empty, so Queryable is false.
void AIPath::Build() {
  Register();
  _points.clear();
  _distances.clear();
  _length = 0;
  const std::size_t n = Waypoints.size();
  if (n > 1) {
    float sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      _points.push_back(Waypoints[i].position());
      _distances.push_back(sum);
      sum += glm::distance(Waypoints[i].position(), Waypoints[(i + 1) % n].position());
    }
    // The first point is repeated at the end so that the closing stretch has an end distance; an
    // open path drops the closing chord from its length.
    if (LoopedPath) {
      _distances.push_back(sum);
      _points.push_back(Waypoints[0].position());
    }
    _length = _distances.back();
  }
  _pointsCount = static_cast<int>(n);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. The clamped limit overwrites the stored one.
  for (WaypointData& w : Waypoints) w.SpeedLimit = std::clamp(w.SpeedLimit, 0.0f, std::max(MaxSpeedLimit, 0.0f));
}

engine::GameObject* AIPath::GetLastPoint() const { return Waypoints.empty() ? nullptr : Waypoints.back().Point.Get(); }

// Gives p1 at i = 0 and p2 at i = 1, so the curve passes through the way points; p0 and p3 only
// shape the bend.
glm::vec3 AIPath::CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                             float i) {
  return 0.5f * (2.0f * p1 + (p2 - p0) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (i * i) +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (i * i * i));
}

glm::vec3 AIPath::GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight, float& speedLimit) {
  overtakeZoneLeft = overtakeZoneRight = speedLimit = 0;
  if (!Queryable()) return glm::vec3(0.0f);
  const int n = _pointsCount;
  const int m = static_cast<int>(_distances.size());
  float d;
  if (LoopedPath) {
    // floor wraps negative distances as well: -5 on a loop of 60 becomes 55. The clamp below
    // catches rounding at the ends.
    d = _length > 0 ? dist - _length * std::floor(dist / _length) : 0.0f;
    d = std::clamp(d, 0.0f, _length);
  } else {
    d = std::min(dist, _length);
  }
  // k becomes the first entry beyond d, so the stretch runs from k - 1 to k. On the loop above, d
  // = 35 gives k = 3, from way point 2 to way point 0, with I = 5 / 30.
  int k = 0;
  while (k < m && !(_distances[std::size_t(k)] > d)) ++k;
  P1n = (k + n - 1) % n;
  P2n = k % n;
  const float a = _distances[std::size_t(P1n)];
  const float b = _distances[std::size_t(k % m)];
  // Equal ends occur when d lands on a loop's full length and both indexes wrap to 0; I = 0 then
  // gives the first point. On an open path the clamp pins a negative distance to the first point.
  I = a == b ? 0.0f : std::clamp((d - a) / (b - a), 0.0f, 1.0f);
  const WaypointData& w1 = Waypoints[std::size_t(P1n)];
  const WaypointData& w2 = Waypoints[std::size_t(P2n)];
  overtakeZoneLeft = w1.OvertakeZoneLeft + (w2.OvertakeZoneLeft - w1.OvertakeZoneLeft) * I;
  overtakeZoneRight = w1.OvertakeZoneRight + (w2.OvertakeZoneRight - w1.OvertakeZoneRight) * I;
  speedLimit = w1.SpeedLimit + (w2.SpeedLimit - w1.SpeedLimit) * I;
  if (LoopedPath) {
    P0n = (n + k - 2) % n;
    P3n = (k + 1) % n;
  } else {
    // An open path has no neighbour beyond its ends, so the end point itself is used again as the
    // outer control point.
    P0n = (std::max(k, 2) + n - 2) % n;
    P3n = std::min(k + 1, static_cast<int>(_points.size()) - 1);
  }
  P0 = _points[std::size_t(P0n)];
  P1 = _points[std::size_t(P1n)];
  P2 = _points[std::size_t(P2n)];
  P3 = _points[std::size_t(P3n)];
  return CatmullRom(P0, P1, P2, P3, I);
}

AIPath::RoutePoint AIPath::GetRoutePoint(float dist) {
  RoutePoint point;
  point.Position = GetRoutePosition(dist, point.OvertakeZoneLeft, point.OvertakeZoneRight, point.SpeedLimit);
  float left, right, limit;
  const glm::vec3 ahead = GetRoutePosition(dist + 0.1f, left, right, limit);
  const glm::vec3 delta = ahead - point.Position;
  const float length = glm::length(delta);
  // Past the end of an open path both queries give the same point, and the direction is zero
  // rather than a division by zero.
  point.Direction = length > 1e-5f ? delta / length : glm::vec3(0.0f);
  return point;
}

}  // namespace game
