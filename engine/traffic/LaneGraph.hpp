#pragma once
// The road network traffic drives on, given as data: intersections (nodes)
// and one-way lanes between them. Finalize() adds the movements through each
// intersection (short curves from a lane's end to the start of a lane leaving
// the node) and works out which movements cross, so cars can yield.
//
// Every lane and every movement is a "path": a polyline cars advance along by
// distance. Right-hand traffic: a road's lane 0 is the one at the kerb.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class NodeControl { Priority, Signal };

struct TrafficNode {
  glm::vec3 position{0.0f};
  NodeControl control = NodeControl::Priority;
};

struct TrafficLane {
  int from = 0, to = 0;            // node ids
  std::vector<glm::vec3> points;   // centre line, from the stop line at `from` to the stop line at `to`
  float speed = 13.9f;             // m/s
  int priority = 0;                // at a priority node, lower yields to higher
  int index = 0;                   // 0 at the kerb, counting towards the centre line
};

enum class PathKind { Lane, Movement };
enum class Turn { Straight, Right, Left, UTurn };

struct TrafficPath {
  PathKind kind = PathKind::Lane;
  std::vector<glm::vec3> points;
  std::vector<float> distances;  // along the path at each point
  float length = 0.0f;
  float speed = 0.0f;
  int node = -1;                 // lane: the node it ends at; movement: the node it crosses
  int lane = -1;                 // lane: its lane id; movement: the lane it starts from
  int outLane = -1;              // movement: the lane it leads into
  Turn turn = Turn::Straight;
  int priority = 0;
  std::vector<int> next;         // lane: its movements; movement: its out lane
  std::vector<int> conflicts;    // movement: movements of the same node it crosses or merges with
  int left = -1, right = -1;     // lane: the neighbouring lanes of the same road and direction
};

class LaneGraph {
 public:
  int AddNode(const TrafficNode& node);
  int AddLane(const TrafficLane& lane);

  // Checks the data and builds paths; false with `error` naming the bad item.
  bool Finalize(std::string& error);
  bool IsFinalized() const { return _finalized; }

  const std::vector<TrafficNode>& Nodes() const { return _nodes; }
  const std::vector<TrafficLane>& Lanes() const { return _lanes; }
  // Lanes first (path id == lane id), then movements.
  const std::vector<TrafficPath>& Paths() const { return _paths; }
  const TrafficPath& Path(int id) const { return _paths[static_cast<std::size_t>(id)]; }
  int LaneCount() const { return static_cast<int>(_lanes.size()); }
  // The movements into and through each node, by node id.
  const std::vector<int>& MovementsOf(int node) const { return _movementsOfNode[static_cast<std::size_t>(node)]; }
  bool Conflict(int movementA, int movementB) const;
  const std::vector<int>& LanesInto(int node) const { return _lanesInto[static_cast<std::size_t>(node)]; }

  // Position and unit heading at distance `s` along a path (clamped to its ends).
  glm::vec3 PointAt(int path, float s) const;
  glm::vec3 HeadingAt(int path, float s) const;
  // Signal phase of a lane at its end node: lanes arriving along X are phase 0, along Z phase 1.
  int PhaseOf(int lane) const;

  // Movements cross when their centre lines pass closer than this.
  static constexpr float kConflictDistance = 2.4f;

 private:
  void BuildMovements(int lane);
  int AddMovement(int inLane, int outLane);
  void FindNeighbours();
  void FindConflicts(int node);

  std::vector<TrafficNode> _nodes;
  std::vector<TrafficLane> _lanes;
  std::vector<TrafficPath> _paths;
  std::vector<std::vector<int>> _movementsOfNode;
  std::vector<std::vector<int>> _lanesInto, _lanesOutOf;
  bool _finalized = false;
};

}  // namespace engine
