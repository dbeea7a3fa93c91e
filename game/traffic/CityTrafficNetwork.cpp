/*
 * Converts the layout's nodes and edges into an engine road network, then into a lane graph. Roads
 * first counts the road ends at each node, because the choice between signal and priority control
 * needs those totals before the nodes are added. Build passes the network on and returns the
 * finished graph.
 */
#include "game/traffic/CityTrafficNetwork.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"

namespace game {

engine::RoadNetwork CityTrafficNetwork::Roads(const CityLayout& layout) {
  std::vector<int> avenues(layout.nodes.size(), 0), roads(layout.nodes.size(), 0), highways(layout.nodes.size(), 0);
  for (const RoadEdge& e : layout.edges)
    for (int n : {e.from, e.to}) {
      if (n < 0 || static_cast<std::size_t>(n) >= layout.nodes.size()) continue;
      ++roads[static_cast<std::size_t>(n)];
      if (e.kind == RoadKind::Avenue) ++avenues[static_cast<std::size_t>(n)];
      if (e.kind == RoadKind::Highway) ++highways[static_cast<std::size_t>(n)];
    }
  engine::RoadNetwork network;
  for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
    // Two avenue ends alone are just a bend and get no signal; a street joining them makes three
    // ends and does. One highway end rules signals out.
    const bool signal = roads[i] >= 3 && avenues[i] > 0 && highways[i] == 0;
    const glm::vec2 p = layout.nodes[i].position;
    // Nodes go in by layout order, since the roads below refer to them by layout index.
    network.AddNode({p.x, 0.0f, p.y}, signal ? engine::NodeControl::Signal : engine::NodeControl::Priority);
  }
  for (const RoadEdge& e : layout.edges) {
    engine::Road road;
    road.from = e.from;
    road.to = e.to;
    road.lanesForward = road.lanesBackward = std::max(1, e.lanesPerDirection);
    // The width covers both directions: 14 m with two lanes each way gives 3.5 m a lane.
    road.laneWidth = e.width / static_cast<float>(2 * road.lanesForward);
    road.speed = e.kind == RoadKind::Highway ? kHighwaySpeed : e.kind == RoadKind::Avenue ? kAvenueSpeed : kStreetSpeed;
    road.priority = e.kind == RoadKind::Highway ? 2 : e.kind == RoadKind::Avenue ? 1 : 0;
    network.AddRoad(road);
  }
  return network;
}

std::shared_ptr<engine::LaneGraph> CityTrafficNetwork::Build(const CityLayout& layout) {
  auto graph = std::make_shared<engine::LaneGraph>();
  std::string error;
  if (!Roads(layout).Build(*graph, error)) {
    engine::log::Error("[CityTrafficNetwork::Build] The city's roads make no lane graph: {0}", error);
    return nullptr;
  }
  return graph;
}

}  // namespace game
