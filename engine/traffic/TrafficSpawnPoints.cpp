#include "engine/traffic/TrafficSpawnPoints.hpp"

#include <cmath>

namespace engine {

TrafficSpawnPoints::TrafficSpawnPoints(const LaneGraph& graph, float spacing, float cellSize) : _cellSize(cellSize) {
  // Room for them all at once: at most one place per `spacing` of lane, and one more per lane.
  float total = 0.0f;
  for (int lane = 0; lane < graph.LaneCount(); ++lane) total += graph.Path(lane).length;
  _places.reserve(static_cast<std::size_t>(total / spacing) + static_cast<std::size_t>(graph.LaneCount()));
  for (int lane = 0; lane < graph.LaneCount(); ++lane) {
    const TrafficPath& path = graph.Path(lane);
    // Keep clear of both ends: a car born at a stop line has no room to brake.
    for (float s = 6.0f; s < path.length - 6.0f; s += spacing) {
      const glm::vec3 p = graph.PointAt(lane, s);
      _places.push_back({lane, s, p});
      _cells[Key(Cell(p.x), Cell(p.z))].push_back(static_cast<int>(_places.size()) - 1);
    }
  }
  for (auto& [key, cell] : _cells) cell.shrink_to_fit();
}

int TrafficSpawnPoints::Cell(float v) const { return static_cast<int>(std::floor(v / _cellSize)); }

void TrafficSpawnPoints::InRing(const glm::vec3& centre, float inner, float outer,
                                std::vector<const LanePlace*>& out) const {
  out.clear();
  const int x0 = Cell(centre.x - outer), x1 = Cell(centre.x + outer);
  const int z0 = Cell(centre.z - outer), z1 = Cell(centre.z + outer);
  const float inner2 = inner * inner, outer2 = outer * outer;
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) {
      auto it = _cells.find(Key(cx, cz));
      if (it == _cells.end()) continue;
      for (int i : it->second) {
        const LanePlace& p = _places[static_cast<std::size_t>(i)];
        const float dx = p.position.x - centre.x, dz = p.position.z - centre.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= inner2 && d2 <= outer2) out.push_back(&p);
      }
    }
}

}  // namespace engine
