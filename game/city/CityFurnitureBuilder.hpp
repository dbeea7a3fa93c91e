#pragma once
// What lines the streets: lamps, traffic lights at the avenues' junctions, stop
// and parking signs, benches, bins and rows of trees. Each piece is a copy of its
// kind's mesh in its tile's furniture mesh (no draw call of its own), with a box
// collider, and none stands on a driving line.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "game/city/CityBuildContext.hpp"

namespace engine {
class Mesh;
}

namespace game {

struct CityFurnitureMeshes;

// One side of a block's sidewalk, seen from the road it faces.
struct SidewalkSide {
  glm::vec2 from, to;   // the kerb line, along the side
  glm::vec2 outward;    // from the sidewalk towards the road
  RoadKind road = RoadKind::Street;
  float top = 0;        // the sidewalk's height
  float Length() const;
  // A point `along` metres from `from`, `fromKerb` metres in from the kerb.
  glm::vec2 At(float along, float fromKerb) const;
  // The heading (degrees, as the city's slots) that faces the road.
  float YawToRoad() const;
};

class CityFurnitureBuilder {
 public:
  explicit CityFurnitureBuilder(CityBuildContext& context);
  ~CityFurnitureBuilder();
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
  void ParkingSign(const SidewalkSide& side, float along);
  // Nothing solid on a driving line (see CityKeepOut).
  bool Clear(glm::vec2 at, float radius) const;
  // The solid part of a pole or trunk: a square post `half` wide each way of its foot.
  void PostCollider(glm::vec2 at, float y, float half, float height);
  // A copy of `kind` with its foot at `at`, its front towards `facing`.
  void Place(const engine::Mesh& kind, glm::vec2 at, float y, glm::vec2 facing, glm::vec3 scale = glm::vec3(1),
             engine::Color tint = engine::Color::White());

  CityBuildContext& _c;
  std::unique_ptr<const CityFurnitureMeshes> _meshes;  // only when the city is drawn
  std::vector<glm::vec2> _junctions;
  std::vector<SidewalkSide> _sides;
};

}  // namespace game
