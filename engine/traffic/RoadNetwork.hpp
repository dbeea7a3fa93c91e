#pragma once
// Roads as a city describes them (two nodes, lanes each way, lane width,
// speed) turned into the lanes of a LaneGraph: right-hand traffic, each lane
// offset from the centre line and cut back from both nodes so movements have
// room to turn inside the junction.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/traffic/LaneGraph.hpp"

namespace engine {

struct Road {
  int from = 0, to = 0;
  int lanesForward = 1;   // from -> to
  int lanesBackward = 1;  // to -> from
  float laneWidth = 3.25f;
  float speed = 13.9f;
  int priority = 0;
};

class RoadNetwork {
 public:
  int AddNode(const glm::vec3& position, NodeControl control = NodeControl::Priority);
  void AddRoad(const Road& road);
  // Fills `graph` (which must be empty) and finalizes it.
  bool Build(LaneGraph& graph, std::string& error) const;

  const std::vector<TrafficNode>& Nodes() const { return _nodes; }
  const std::vector<Road>& Roads() const { return _roads; }

 private:
  float Inset(int node) const;

  std::vector<TrafficNode> _nodes;
  std::vector<Road> _roads;
};

}  // namespace engine
