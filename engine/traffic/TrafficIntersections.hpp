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
  // The first car at a stop line that was refused the way says it waits; once it
  // has waited a while, crossing movements are not given away before it, so a
  // busy junction cannot starve it.
  void Wait(std::uint32_t car, int movement);
  // Drops whatever the car held or waited for (it is gone, or hit).
  void Forget(std::uint32_t car);
  bool Holds(std::uint32_t car, int movement) const;
  const std::vector<std::pair<std::uint32_t, int>>& Holders(int node) const { return _holders[static_cast<std::size_t>(node)]; }

 private:
  float PhaseTime(int node) const;
  struct Waiting {
    std::uint32_t car;
    int movement;
    float since;
  };
  // Whether a car that waited longer than `car` is owed a movement crossing `movement`.
  bool OwedFirst(std::uint32_t car, int movement) const;
  static constexpr float kPatienceSeconds = 4.0f;

  const LaneGraph& _graph;
  const TrafficOptions& _options;
  float _clock = 0.0f;
  std::vector<float> _offsets;  // per node, so signals do not all switch together
  std::vector<std::vector<std::pair<std::uint32_t, int>>> _holders;  // per node: car, movement
  std::vector<std::vector<Waiting>> _waiting;  // per node
};

}  // namespace engine
