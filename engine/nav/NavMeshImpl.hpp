#pragma once
// Inside NavMesh: the Detour mesh and query. Included only by engine/nav sources.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.hpp"

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
  dtQueryFilter filter;  // all areas, all flags
  dtNavMeshParams params{};
  std::uint64_t hash = 0;
  float bmin[3]{}, bmax[3]{};

  // Makes an empty tiled mesh covering [bmin, bmax].
  bool Init(const float* min, const float* max, const NavMeshSettings& settings, std::string& error);
  bool InitFromParams(std::string& error);
  bool AddTile(std::vector<unsigned char> data, std::string& error);
  bool MakeQuery(std::string& error);
};

// Recast's pipeline for one tile: the detour tile data, empty when the tile holds nothing walkable.
std::vector<unsigned char> BuildNavTile(const NavMeshInput& input, const std::vector<int>& triangles,
                                        const NavMeshSettings& settings, const float* meshMin, const float* meshMax,
                                        int tileX, int tileZ, std::string& error);

}  // namespace engine
