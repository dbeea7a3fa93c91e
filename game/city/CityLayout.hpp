#pragma once
// The city as data: road network, ground, buildings, props, ramps, landmarks,
// and the named slots and routes where checkpoints, races and targets go.
// World axes: X east, Z north, Y up; the city is centred on the origin.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"

namespace game {

struct Rect {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float Width() const { return maxX - minX; }
  float Depth() const { return maxZ - minZ; }
  glm::vec2 Center() const { return {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f}; }
  bool Overlaps(const Rect& o) const { return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ; }
  bool Contains(glm::vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minZ && p.y <= maxZ; }
  Rect Inset(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
};

enum class SurfaceKind { Asphalt, Grass, Dirt, Sand, Sidewalk, Plaza };
enum class RoadKind { Street, Avenue, Highway };
enum class LandmarkKind { Tower, Stadium, Arch, Fountain };

struct RoadNode {
  glm::vec2 position;  // x, z
};

struct RoadEdge {
  int from = 0, to = 0;
  RoadKind kind = RoadKind::Street;
  int lanesPerDirection = 1;
  float width = 0;  // carriageway, kerb to kerb
};

struct GroundPatch {
  Rect rect;
  SurfaceKind surface = SurfaceKind::Grass;
  float height = 0;  // top of the patch (kerbs raise sidewalks)
};

struct Building {
  Rect footprint;
  float height = 10;
  engine::Color color;
  int style = 0;  // window pattern / roof variant for the mesh builder
};

struct Tree {
  glm::vec2 position;
  float height = 6;
  float radius = 2;
};

struct Ramp {
  glm::vec3 position;  // centre of the base
  float yawDegrees = 0;  // the car drives up along this heading
  float width = 6, length = 14, height = 2.5f;
};

struct Landmark {
  std::string name;
  LandmarkKind kind = LandmarkKind::Tower;
  glm::vec3 position;
  glm::vec3 size;
};

struct Slot {
  std::string name;
  glm::vec3 position;
  float yawDegrees = 0;
};

struct Route {
  std::string name;
  std::vector<glm::vec3> waypoints;
  bool loop = true;
};

struct CityLayout {
  float size = 0;
  float sidewalkWidth = 3.5f;  // kerb to lot, around every block with a kerb
  std::vector<RoadNode> nodes;
  std::vector<RoadEdge> edges;
  std::vector<GroundPatch> ground;
  std::vector<Building> buildings;
  std::vector<Tree> trees;
  std::vector<Ramp> ramps;
  std::vector<Landmark> landmarks;
  std::vector<Slot> slots;
  std::vector<Route> routes;

  const Slot* FindSlot(std::string_view name) const;
  const Route* FindRoute(std::string_view name) const;
  // Slots whose names start with `prefix` ("CurrencyPoint_"), in order.
  std::vector<const Slot*> SlotsWithPrefix(std::string_view prefix) const;
};

}  // namespace game
