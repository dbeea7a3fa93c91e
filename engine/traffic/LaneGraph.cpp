#include "engine/traffic/LaneGraph.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr int kCurveSegments = 16;
// Headings come from the chord across this much path either side, so a car
// turns smoothly over the corners of a polyline.
constexpr float kHeadingReach = 1.0f;
// Turns slower than a lane: a car takes a corner at about this speed.
constexpr float kTurnSpeed = 7.0f;
constexpr float kUTurnSpeed = 4.0f;
constexpr float kCornerAcceleration = 3.0f;  // m/s^2
constexpr float kTurnSwing = 1.5f;

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 FlatDirection(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = Flat(to - from);
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec3(0, 0, 1);
}

void Measure(TrafficPath& path) {
  path.distances.assign(path.points.size(), 0.0f);
  for (std::size_t i = 1; i < path.points.size(); ++i)
    path.distances[i] = path.distances[i - 1] + glm::length(path.points[i] - path.points[i - 1]);
  path.length = path.distances.empty() ? 0.0f : path.distances.back();
}

Turn TurnBetween(glm::vec3 inHeading, glm::vec3 outHeading) {
  const float dot = glm::dot(inHeading, outHeading);
  // With X east and Z north, y of (in x out) is negative for a right turn.
  const float crossY = inHeading.z * outHeading.x - inHeading.x * outHeading.z;
  if (dot > 0.87f) return Turn::Straight;
  if (dot < -0.87f) return Turn::UTurn;
  return crossY > 0.0f ? Turn::Right : Turn::Left;
}

// Flat distance between two segments: zero when they cross, else the nearest
// of the four end-to-segment distances.
float PointSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float len2 = glm::dot(d, d);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + d * t));
}

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
  const float d0 = Cross2(a1 - a0, b0 - a0), d1 = Cross2(a1 - a0, b1 - a0);
  const float d2 = Cross2(b1 - b0, a0 - b0), d3 = Cross2(b1 - b0, a1 - b0);
  if (((d0 > 0) != (d1 > 0)) && ((d2 > 0) != (d3 > 0))) return 0.0f;
  return std::min({PointSegment(a0, b0, b1), PointSegment(a1, b0, b1), PointSegment(b0, a0, a1), PointSegment(b1, a0, a1)});
}

glm::vec2 Xz(glm::vec3 v) { return {v.x, v.z}; }

// Whether two boxes lie farther apart than `limit` along either axis.
bool Apart(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax, float limit) {
  return aMin.x - limit > bMax.x || bMin.x - limit > aMax.x || aMin.y - limit > bMax.y || bMin.y - limit > aMax.y;
}

// Whether two paths come closer than `limit`. Movements through one junction all share its
// bounds, so each segment's own bounds keep the exact distance test to the few pairs that can pass.
bool PathsWithin(const TrafficPath& a, const TrafficPath& b, float limit) {
  glm::vec2 aMin(1e30f), aMax(-1e30f), bMin(1e30f), bMax(-1e30f);
  for (const glm::vec3& p : a.points) aMin = glm::min(aMin, Xz(p)), aMax = glm::max(aMax, Xz(p));
  for (const glm::vec3& p : b.points) bMin = glm::min(bMin, Xz(p)), bMax = glm::max(bMax, Xz(p));
  if (Apart(aMin, aMax, bMin, bMax, limit)) return false;
  for (std::size_t i = 1; i < a.points.size(); ++i) {
    const glm::vec2 a0 = Xz(a.points[i - 1]), a1 = Xz(a.points[i]);
    const glm::vec2 sMin = glm::min(a0, a1), sMax = glm::max(a0, a1);
    if (Apart(sMin, sMax, bMin, bMax, limit)) continue;
    for (std::size_t j = 1; j < b.points.size(); ++j) {
      const glm::vec2 b0 = Xz(b.points[j - 1]), b1 = Xz(b.points[j]);
      if (Apart(sMin, sMax, glm::min(b0, b1), glm::max(b0, b1), limit)) continue;
      if (SegmentDistance(a0, a1, b0, b1) < limit) return true;
    }
  }
  return false;
}

}  // namespace

int LaneGraph::AddNode(const TrafficNode& node) {
  _finalized = false;
  _nodes.push_back(node);
  return static_cast<int>(_nodes.size()) - 1;
}

int LaneGraph::AddLane(const TrafficLane& lane) {
  _finalized = false;
  _lanes.push_back(lane);
  return static_cast<int>(_lanes.size()) - 1;
}

bool LaneGraph::Finalize(std::string& error) {
  _paths.clear();
  const int nodes = static_cast<int>(_nodes.size());
  for (std::size_t i = 0; i < _lanes.size(); ++i) {
    const TrafficLane& lane = _lanes[i];
    if (lane.from < 0 || lane.from >= nodes || lane.to < 0 || lane.to >= nodes) {
      error = fmt::format("lane {} joins node {} to node {}, but there are {} nodes", i, lane.from, lane.to, nodes);
      return false;
    }
    if (lane.points.size() < 2) {
      error = fmt::format("lane {} has {} points, it needs at least 2", i, lane.points.size());
      return false;
    }
    if (!(lane.speed > 0.5f && lane.speed < 100.0f)) {
      error = fmt::format("lane {} has speed {} m/s, outside 0.5..100", i, lane.speed);
      return false;
    }
    for (const glm::vec3& p : lane.points)
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        error = fmt::format("lane {} has a point that is not a number", i);
        return false;
      }
    TrafficPath path;
    path.kind = PathKind::Lane;
    path.points = lane.points;
    path.speed = lane.speed;
    path.node = lane.to;
    path.lane = static_cast<int>(i);
    path.priority = lane.priority;
    Measure(path);
    if (path.length < 1.0f) {
      error = fmt::format("lane {} is {} m long, it needs at least 1 m", i, path.length);
      return false;
    }
    _paths.push_back(std::move(path));
  }

  _lanesInto.assign(_nodes.size(), {});
  _lanesOutOf.assign(_nodes.size(), {});
  for (std::size_t i = 0; i < _lanes.size(); ++i) {
    _lanesInto[static_cast<std::size_t>(_lanes[i].to)].push_back(static_cast<int>(i));
    _lanesOutOf[static_cast<std::size_t>(_lanes[i].from)].push_back(static_cast<int>(i));
  }
  FindNeighbours();
  _movementsOfNode.assign(_nodes.size(), {});
  for (int lane = 0; lane < LaneCount(); ++lane) BuildMovements(lane);
  for (int node = 0; node < nodes; ++node) FindConflicts(node);
  // Grown one movement at a time, the list would keep up to twice the room it needs for the whole run.
  _paths.shrink_to_fit();
  _finalized = true;
  return true;
}

void LaneGraph::FindNeighbours() {
  // Lanes of one road and direction share both end nodes; sorted by index.
  for (int a = 0; a < LaneCount(); ++a) {
    for (int b : _lanesOutOf[static_cast<std::size_t>(_lanes[a].from)]) {
      if (b == a || _lanes[b].to != _lanes[a].to) continue;
      if (_lanes[b].index == _lanes[a].index - 1) _paths[a].right = b;
      if (_lanes[b].index == _lanes[a].index + 1) _paths[a].left = b;
    }
  }
}

void LaneGraph::BuildMovements(int lane) {
  const TrafficLane& in = _lanes[static_cast<std::size_t>(lane)];
  const glm::vec3 inHeading = FlatDirection(in.points[in.points.size() - 2], in.points.back());
  int inLanesOfRoad = 1;
  for (int other : _lanesInto[static_cast<std::size_t>(in.to)])
    if (_lanes[other].from == in.from && other != lane) ++inLanesOfRoad;

  struct Candidate {
    int lane;
    Turn turn;
  };
  std::vector<Candidate> candidates;
  for (int out : _lanesOutOf[static_cast<std::size_t>(in.to)]) {
    const TrafficLane& o = _lanes[static_cast<std::size_t>(out)];
    const glm::vec3 outHeading = FlatDirection(o.points[0], o.points[1]);
    candidates.push_back({out, o.to == in.from ? Turn::UTurn : TurnBetween(inHeading, outHeading)});
  }
  const bool onlyUTurn =
      std::all_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.turn == Turn::UTurn; });

  for (const Candidate& c : candidates) {
    const TrafficLane& o = _lanes[static_cast<std::size_t>(c.lane)];
    int outLanesOfRoad = 1;
    for (int other : _lanesOutOf[static_cast<std::size_t>(in.to)])
      if (_lanes[other].to == o.to && other != c.lane) ++outLanesOfRoad;
    bool take = false;
    switch (c.turn) {
      // Right turns from the kerb lane into the kerb lane, left turns from the
      // inner lane into the inner lane, straight on lane to lane: no two
      // movements of one approach cross.
      case Turn::Right: take = in.index == 0 && o.index == 0; break;
      case Turn::Left: take = in.index == inLanesOfRoad - 1 && o.index == outLanesOfRoad - 1; break;
      case Turn::Straight: take = o.index == std::min(in.index, outLanesOfRoad - 1); break;
      case Turn::UTurn: take = onlyUTurn && in.index == inLanesOfRoad - 1 && o.index == outLanesOfRoad - 1; break;
    }
    if (take) AddMovement(lane, c.lane);
  }
  // A lane the rules leave without a way on may take any: the crossing
  // check below keeps such movements apart.
  if (_paths[static_cast<std::size_t>(lane)].next.empty())
    for (const Candidate& c : candidates)
      if (c.turn != Turn::UTurn || onlyUTurn) AddMovement(lane, c.lane);
}

int LaneGraph::AddMovement(int inLane, int outLane) {
  const TrafficLane& in = _lanes[static_cast<std::size_t>(inLane)];
  const TrafficLane& out = _lanes[static_cast<std::size_t>(outLane)];
  const glm::vec3 p0 = in.points.back();
  const glm::vec3 p3 = out.points.front();
  const glm::vec3 h0 = FlatDirection(in.points[in.points.size() - 2], p0);
  const glm::vec3 h1 = FlatDirection(p3, out.points[1]);
  const float reach = glm::length(Flat(p3 - p0)) * 0.45f + 0.5f;
  const glm::vec3 p1 = p0 + h0 * reach;
  const glm::vec3 p2 = p3 - h1 * reach;

  TrafficPath path;
  path.kind = PathKind::Movement;
  for (int i = 0; i <= kCurveSegments; ++i) {
    const float t = static_cast<float>(i) / kCurveSegments;
    const float u = 1.0f - t;
    path.points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
  Measure(path);
  path.node = in.to;
  path.lane = inLane;
  path.outLane = outLane;
  path.turn = out.to == in.from ? Turn::UTurn : TurnBetween(h0, h1);
  path.priority = in.priority;
  // Corners at a comfortable sideways pull: v = sqrt(a * r), r from the angle turned.
  const float angle = std::acos(std::clamp(glm::dot(h0, h1), -1.0f, 1.0f));
  const float radius = angle > 0.05f ? path.length / angle : 1e6f;
  const float corner = std::sqrt(kCornerAcceleration * radius);
  const float limit = path.turn == Turn::Straight ? std::min(in.speed, out.speed)
                      : path.turn == Turn::UTurn  ? kUTurnSpeed
                                                  : std::min(kTurnSpeed, corner);
  path.speed = std::min({limit, in.speed, out.speed});
  path.next.push_back(outLane);
  _paths.push_back(std::move(path));
  const int id = static_cast<int>(_paths.size()) - 1;
  _movementsOfNode[static_cast<std::size_t>(in.to)].push_back(id);
  _paths[static_cast<std::size_t>(inLane)].next.push_back(id);
  return id;
}

void LaneGraph::FindConflicts(int node) {
  const auto& movements = _movementsOfNode[static_cast<std::size_t>(node)];
  for (std::size_t i = 0; i < movements.size(); ++i) {
    for (std::size_t j = i + 1; j < movements.size(); ++j) {
      TrafficPath& a = _paths[static_cast<std::size_t>(movements[i])];
      TrafficPath& b = _paths[static_cast<std::size_t>(movements[j])];
      // Cars from one lane follow each other instead.
      if (a.lane == b.lane) continue;
      // A turning car swings its corners wide of its lane's line.
      const bool turning = a.turn != Turn::Straight || b.turn != Turn::Straight;
      if (a.outLane == b.outLane || PathsWithin(a, b, kConflictDistance + (turning ? kTurnSwing : 0.0f))) {
        a.conflicts.push_back(movements[j]);
        b.conflicts.push_back(movements[i]);
      }
    }
  }
}

bool LaneGraph::Conflict(int movementA, int movementB) const {
  const auto& c = Path(movementA).conflicts;
  return std::find(c.begin(), c.end(), movementB) != c.end();
}

glm::vec3 LaneGraph::PointAt(int id, float s) const {
  const TrafficPath& p = Path(id);
  if (s <= 0.0f) return p.points.front();
  if (s >= p.length) return p.points.back();
  const auto it = std::upper_bound(p.distances.begin(), p.distances.end(), s);
  const std::size_t i = static_cast<std::size_t>(it - p.distances.begin());
  const float span = p.distances[i] - p.distances[i - 1];
  const float t = span > 0.0f ? (s - p.distances[i - 1]) / span : 0.0f;
  return p.points[i - 1] + (p.points[i] - p.points[i - 1]) * t;
}

glm::vec3 LaneGraph::HeadingAt(int id, float s) const {
  const TrafficPath& p = Path(id);
  const float a = std::clamp(s - kHeadingReach, 0.0f, std::max(0.0f, p.length - 2.0f * kHeadingReach));
  return FlatDirection(PointAt(id, a), PointAt(id, std::min(p.length, a + 2.0f * kHeadingReach)));
}

int LaneGraph::PhaseOf(int lane) const {
  const TrafficLane& l = _lanes[static_cast<std::size_t>(lane)];
  const glm::vec3 h = FlatDirection(l.points[l.points.size() - 2], l.points.back());
  return std::abs(h.x) >= std::abs(h.z) ? 0 : 1;
}

}  // namespace engine
