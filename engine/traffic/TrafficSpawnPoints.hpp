#pragma once
// Places along every lane, every few metres, bucketed on a flat grid so the
// spawner can list the ones in a ring around the target without walking the
// whole city.

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/traffic/LaneGraph.hpp"

namespace engine {

struct LanePlace {
  int path = 0;
  float s = 0.0f;
  glm::vec3 position{0.0f};
};

class TrafficSpawnPoints {
 public:
  explicit TrafficSpawnPoints(const LaneGraph& graph, float spacing = 8.0f, float cellSize = 64.0f);

  // Places between `inner` and `outer` metres (flat distance) from `centre`.
  void InRing(const glm::vec3& centre, float inner, float outer, std::vector<const LanePlace*>& out) const;
  std::size_t Count() const { return _places.size(); }

 private:
  long long Key(int cx, int cz) const { return (static_cast<long long>(cx) << 32) ^ static_cast<unsigned>(cz); }
  int Cell(float v) const;

  float _cellSize;
  std::vector<LanePlace> _places;
  std::unordered_map<long long, std::vector<int>> _cells;
};

}  // namespace engine
