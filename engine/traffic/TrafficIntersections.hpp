#pragma once
// Who may cross each node: signal phases, and reservations of movements so
// that no two cars are on crossing movements of one node at once. A car asks
// before its stop line and holds the way until it has left the node.

#include <cstdint>
#include <vector>

#include "engine/traffic/LaneGraph.hpp"
#include "engine/traffic/TrafficTypes.hpp"

namespace engine {

class TrafficIntersections {
 public:
  TrafficIntersections(const LaneGraph& graph, const TrafficOptions& options);

  void Advance(float dt);
  // The lane's signal shows green (always true at a priority node).
  bool IsGreen(int lane) const;
  // True when the car may take `movement` now; it then holds it until Release.
  // `higherPriorityApproach` tells whether a car with the right of way and a
  // crossing movement is close to its stop line.
  bool TryReserve(std::uint32_t car, int movement, bool mustStop, bool higherPriorityApproach);
  void Release(std::uint32_t car, int movement);
  bool Holds(std::uint32_t car, int movement) const;
  const std::vector<std::pair<std::uint32_t, int>>& Holders(int node) const { return _holders[static_cast<std::size_t>(node)]; }

 private:
  float PhaseTime(int node) const;

  const LaneGraph& _graph;
  const TrafficOptions& _options;
  float _clock = 0.0f;
  std::vector<float> _offsets;  // per node, so signals do not all switch together
  std::vector<std::vector<std::pair<std::uint32_t, int>>> _holders;  // per node: car, movement
};

}  // namespace engine
