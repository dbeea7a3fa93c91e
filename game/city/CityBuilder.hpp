#pragma once
// Turns a city layout into scene objects: a "City" root with one object per
// tile (its merged meshes and, below it, its colliders by layer and its ramps)
// and a "Slots" root with an empty object per named slot, race routes holding
// their waypoints as children ("Slots/TimeRace_1/Waypoint_1").
#include <memory>

#include "game/city/CityLayout.hpp"

namespace engine {
class Scene;
}

namespace game {

class City;

struct CityBuildOptions {
  bool render = true;      // headless runs need only the colliders and slots
  float tileSize = 300.0f;
};

class CityBuilder {
 public:
  static City* Build(std::shared_ptr<const CityLayout> layout, engine::Scene& scene, const CityBuildOptions& options = {});
};

}  // namespace game
