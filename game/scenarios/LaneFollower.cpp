/*
 * Follows a car along the lane graph by keeping three values together: the current path, the
 * distance along it and the path chosen to come after it. Place sets all three and has to come
 * before Follow, which projects the car onto the path and moves on when its end is near. The next
 * path is drawn early so that the steering point and the speed can look past the end before the
 * car gets there.
 */
#include "game/scenarios/LaneFollower.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace game {

namespace {

// Distance along a polyline path to the point nearest `p` (flat), and that flat distance.
float Project(const engine::TrafficPath& path, const glm::vec3& p, float& distance) {
  float best = 1e30f, along = 0.0f;
  for (std::size_t i = 1; i < path.points.size(); ++i) {
    const glm::vec2 a(path.points[i - 1].x, path.points[i - 1].z), b(path.points[i].x, path.points[i].z), q(p.x, p.z);
    const glm::vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    // The clamp keeps the nearest point on the segment itself, and a segment of zero length uses
    // its start instead of dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const float gap = glm::length(q - (a + d * t));
    if (gap < best) {
      best = gap;
      // Distances of 10 and 14 at the segment's ends with t = 0.25 give 11.
      along = path.distances[i - 1] + t * (path.distances[i] - path.distances[i - 1]);
    }
  }
  distance = best;
  return along;
}

}  // namespace

void LaneFollower::Place(const glm::vec3& position, const glm::vec3& forward) {
  float best = 1e30f;
  for (int lane = 0; lane < _graph.LaneCount(); ++lane) {
    float gap = 0.0f;
    const float s = Project(_graph.Path(lane), position, gap);
    // For unit vectors 0.7 is about 45 degrees, which rules out oncoming and crossing lanes
    // however near they are.
    if (glm::dot(_graph.HeadingAt(lane, s), forward) < 0.7f || gap >= best) continue;
    best = gap;
    _path = lane;
    _s = s;
  }
  _next = ChooseNext(_path);
}

glm::vec3 LaneFollower::Follow(const glm::vec3& position, float lookAhead) {
  float gap = 0.0f;
  // The maximum keeps progress from running backwards on a path.
  _s = std::max(_s, Project(_graph.Path(_path), position, gap));
  // Onto the next path once the car is near this one's end.
  while (_s > _graph.Path(_path).length - 0.5f && _next >= 0) {
    _path = _next;
    _next = ChooseNext(_path);
    _s = Project(_graph.Path(_path), position, gap);
  }
  return PointAhead(lookAhead);
}

glm::vec3 LaneFollower::PointAhead(float distance) const {
  float ahead = _s + distance;
  int path = _path, next = _next;
  while (ahead > _graph.Path(path).length && next >= 0) {
    ahead -= _graph.Path(path).length;
    path = next;
    next = _graph.Path(path).next.empty() ? -1 : _graph.Path(path).next.front();
  }
  return _graph.PointAt(path, ahead);
}

float LaneFollower::SpeedAhead() const {
  const float here = _graph.Path(_path).speed;
  if (_next < 0) return here;
  const float toEnd = _graph.Path(_path).length - _s;
  return toEnd < 25.0f ? std::min(here, _graph.Path(_next).speed) : here;
}

int LaneFollower::ChooseNext(int path) {
  const auto& next = _graph.Path(path).next;
  if (next.empty()) return -1;
  std::vector<float> weights;
  // With one straight way and two turns, straight on is drawn three times in five.
  for (int n : next) weights.push_back(_graph.Path(n).turn == engine::Turn::Straight ? 3.0f : 1.0f);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  return next[pick(_random)];
}

}  // namespace game
