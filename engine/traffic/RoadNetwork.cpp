/*
 * Collects nodes and two-way roads, then lays them out as the one-way lanes of a LaneGraph. Adding
 * a node or road just stores it; Build does the checking, so a road may be added before its nodes.
 * Node ids are positions in the list, and Build hands the nodes over in that order so that lanes
 * can use the same ids. Each road is cut back by Inset at both ends, and LaneGraph::Finalize has
 * the last word on success.
 */
#include "engine/traffic/RoadNetwork.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// Beyond the crossing carriageway's edge, where the stop line is painted.
constexpr float kStopLineMargin = 1.5f;
}  // namespace

int RoadNetwork::AddNode(const glm::vec3& position, NodeControl control) {
  _nodes.push_back({position, control});
  return static_cast<int>(_nodes.size()) - 1;
}

void RoadNetwork::AddRoad(const Road& road) { _roads.push_back(road); }

float RoadNetwork::Inset(int node) const {
  // Half the widest road through the node, so no lane starts inside another road.
  float half = 0.0f;
  int roads = 0;
  for (const Road& r : _roads)
    if (r.from == node || r.to == node) {
      half = std::max(half, static_cast<float>(r.lanesForward + r.lanesBackward) * r.laneWidth * 0.5f);
      ++roads;
    }
  // A dead end or a bend needs only room for the turn.
  return roads <= 2 ? half + 0.5f : half + kStopLineMargin;
}

bool RoadNetwork::Build(LaneGraph& graph, std::string& error) const {
  if (!graph.Nodes().empty()) {
    error = "the lane graph already has nodes";
    return false;
  }
  for (const TrafficNode& n : _nodes) graph.AddNode(n);
  const int nodes = static_cast<int>(_nodes.size());
  for (std::size_t i = 0; i < _roads.size(); ++i) {
    const Road& r = _roads[i];
    if (r.from < 0 || r.from >= nodes || r.to < 0 || r.to >= nodes || r.from == r.to) {
      error = fmt::format("road {} joins node {} to node {} of {}", i, r.from, r.to, nodes);
      return false;
    }
    // The width test is negated so that NaN fails it too.
    if (r.lanesForward < 0 || r.lanesBackward < 0 || r.lanesForward + r.lanesBackward == 0 || r.lanesForward > 8 ||
        r.lanesBackward > 8 || !(r.laneWidth > 1.0f && r.laneWidth < 10.0f)) {
      error = fmt::format("road {} has {} + {} lanes of {} m", i, r.lanesForward, r.lanesBackward, r.laneWidth);
      return false;
    }
    const glm::vec3 a = _nodes[static_cast<std::size_t>(r.from)].position;
    const glm::vec3 b = _nodes[static_cast<std::size_t>(r.to)].position;
    glm::vec3 along = b - a;
    along.y = 0.0f;
    const float length = glm::length(along);
    const float insetA = Inset(r.from), insetB = Inset(r.to);
    // Also keeps the division below away from zero.
    if (length < insetA + insetB + 2.0f) {
      error = fmt::format("road {} is {} m long, too short for its junctions", i, length);
      return false;
    }
    along /= length;
    const glm::vec3 right(along.z, 0.0f, -along.x);
    auto addDirection = [&](int count, int from, int to, glm::vec3 start, glm::vec3 end, glm::vec3 side) {
      for (int k = 0; k < count; ++k) {
        TrafficLane lane;
        lane.from = from;
        lane.to = to;
        // Lane 0 lies outermost: for two lanes of 3.25 m the offsets are 4.875 m, then 1.625 m.
        const float offset = (static_cast<float>(count - k) - 0.5f) * r.laneWidth;
        lane.points = {start + side * offset, end + side * offset};
        lane.speed = r.speed;
        lane.priority = r.priority;
        lane.index = k;
        graph.AddLane(lane);
      }
    };
    const glm::vec3 startA = a + along * insetA, endB = b - along * insetB;
    addDirection(r.lanesForward, r.from, r.to, startA, endB, right);
    addDirection(r.lanesBackward, r.to, r.from, endB, startA, -right);
  }
  return graph.Finalize(error);
}

}  // namespace engine
