#pragma once
// What stands on the ground: buildings with window bands, shops and roofs, the
// parks' trees, jump ramps, the ring road's barriers and the landmarks.
// Render meshes and their colliders.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "game/city/CityBuildContext.hpp"

namespace game {

class CityStructureBuilder {
 public:
  explicit CityStructureBuilder(CityBuildContext& context);
  void Build();

  // A ramp's wedge in its own frame (base centre at the origin, rising along +Z).
  static void RampMesh(const Ramp& ramp, std::vector<glm::vec3>& vertices, std::vector<std::uint32_t>& indices);

 private:
  void Buildings();
  void Building(const game::Building& b);
  // Shop fronts with awnings, or a glazed lobby, on the walls that face the street.
  void GroundFloor(const game::Building& b, float base, std::uint32_t id);
  void Trees();
  void Ramps();
  void Barriers();
  void Landmarks();
  void Tower(const Landmark& l);
  void Stadium(const Landmark& l);
  void Arch(const Landmark& l);
  void Fountain(const Landmark& l);

  CityBuildContext& _c;
  std::vector<glm::vec2> _junctions;
};

}  // namespace game
