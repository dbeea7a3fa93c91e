#pragma once
// The city's roads as the traffic's lane graph: every street and avenue with
// its lanes each way, the ring highway, and its junctions. Junctions where an
// avenue meets another road get signals; the rest give way to the bigger road.
#include <memory>
#include <string>

#include "engine/traffic/LaneGraph.hpp"
#include "engine/traffic/RoadNetwork.hpp"
#include "game/city/CityLayout.hpp"

namespace game {

class CityTrafficNetwork {
 public:
  // Lane speeds in m/s (about 40, 50 and 80 km/h).
  static constexpr float kStreetSpeed = 11.0f;
  static constexpr float kAvenueSpeed = 14.0f;
  static constexpr float kHighwaySpeed = 22.0f;

  static engine::RoadNetwork Roads(const CityLayout& layout);
  // Null with the reason logged when the layout's roads do not make a graph.
  static std::shared_ptr<engine::LaneGraph> Build(const CityLayout& layout);
};

}  // namespace game
