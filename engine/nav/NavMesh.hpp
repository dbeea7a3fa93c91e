#pragma once
// A tiled navigation mesh (Recast to build, Detour to query) with nearest
// point and path queries. Built from walkable triangles plus blocked boxes
// (building footprints: Recast sees only surfaces, so the ground under a
// building has to be taken out by hand). Can be saved next to the content it
// came from and loaded back when that content has not changed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

struct NavMeshSettings {
  float cellSize = 1.0f;  // m, horizontal voxel size
  float cellHeight = 0.25f;
  float agentHeight = 2.0f;
  float agentRadius = 1.0f;
  float agentMaxClimb = 0.5f;
  float agentMaxSlopeDegrees = 40.0f;
  int tileCells = 96;  // tile side in cells
  int threads = 4;     // tiles built in parallel
};

// A box in which nothing is walkable, whatever triangles lie in it.
struct NavBlocker {
  float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
  float minY = -1, maxY = 1000;
};

struct NavMeshInput {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<NavBlocker> blockers;
  // A fingerprint of what the mesh is built from, kept in saved files.
  std::uint64_t Hash(const NavMeshSettings& settings) const;
};

struct NavPath {
  std::vector<glm::vec3> corners;  // from the start point to the end point (or as near as reachable)
  bool complete = false;           // reaches the end's polygon
};

class NavMesh {
 public:
  struct Impl;
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // False with `error` set when the input is unusable.
  bool Build(const NavMeshInput& input, const NavMeshSettings& settings, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
  // Loads a saved mesh if it was built from input with `expectedHash`; errors name the file.
  bool Load(const std::string& path, std::uint64_t expectedHash, std::string& error);
  bool IsBuilt() const;
  int TileCount() const;
  int PolygonCount() const;

  // The nearest point on the mesh, searching as far as the mesh reaches.
  bool NearestPoint(const glm::vec3& position, glm::vec3& out) const;
  // A path between two points already on (or near) the mesh.
  bool FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out) const;

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
