#pragma once
// What lines the streets: lamps, traffic lights at the avenues' junctions, stop
// and parking signs, benches, bins, bollards and rows of trees. All of it goes
// into the tiles' shared meshes (no draw call of its own) with box colliders.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "game/city/CityBuildContext.hpp"

namespace game {

// One side of a block's sidewalk, seen from the road it faces.
struct SidewalkSide {
  glm::vec2 from, to;   // the kerb line, along the side
  glm::vec2 outward;    // from the sidewalk towards the road
  RoadKind road = RoadKind::Street;
  float top = 0;        // the sidewalk's height
  bool plaza = false;   // the block is a plaza
  float Length() const;
  // A point `along` metres from `from`, `fromKerb` metres in from the kerb.
  glm::vec2 At(float along, float fromKerb) const;
  // The heading (degrees, as the city's slots) that faces the road.
  float YawToRoad() const;
};

class CityFurnitureBuilder {
 public:
  explicit CityFurnitureBuilder(CityBuildContext& context);
  void Build();

  // Every block's four sidewalk sides, the road each one faces included.
  static std::vector<SidewalkSide> Sides(const CityLayout& city);

 private:
  void BlockCornerLights();
  void Junctions();
  void TrafficLight(glm::vec2 corner, glm::vec2 toJunction, float base);
  void StopSign(glm::vec2 corner, glm::vec2 toJunction, float base);
  void AlongSides();
  void StreetLight(const SidewalkSide& side, float along);
  void StreetTree(const SidewalkSide& side, float along, std::uint32_t id);
  void BenchAndBin(const SidewalkSide& side, float along);
  void Bollards(const SidewalkSide& side);
  void ParkingSign(const SidewalkSide& side, float along);
  bool ClearOfSlots(glm::vec2 at) const;

  CityBuildContext& _c;
  std::vector<glm::vec2> _junctions;
  std::vector<SidewalkSide> _sides;
};

}  // namespace game
