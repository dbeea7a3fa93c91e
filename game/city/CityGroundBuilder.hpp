#pragma once
// Roads with their markings, junctions, crosswalks and stop lines; raised blocks with
// kerbs and sidewalks; parks, plazas, the dirt area, the beach and the open
// ground around the grid. Render meshes and ground colliders alike.
#include <vector>

#include <glm/vec2.hpp>

#include "game/city/CityBuildContext.hpp"

namespace game {

class CityGroundBuilder {
 public:
  explicit CityGroundBuilder(CityBuildContext& context);
  void Build();

  // Half sizes (x, z) of the junction square at each node.
  static std::vector<glm::vec2> JunctionHalfSizes(const CityLayout& city);
  // Where a road's carriageway lies, junctions left out.
  static Rect Carriageway(const CityLayout& city, const RoadEdge& edge, const std::vector<glm::vec2>& junctions);

 private:
  void Junctions();
  void Roads();
  void Road(const RoadEdge& edge);
  void StopLines(const Rect& carriageway, bool alongX, float start, float end);
  void Patches();
  void Block(const GroundPatch& block);
  void Flat(const GroundPatch& patch);
  void BaseGround();

  CityBuildContext& _c;
  std::vector<glm::vec2> _junctions;
};

}  // namespace game
