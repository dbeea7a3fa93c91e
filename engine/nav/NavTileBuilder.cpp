// Recast's voxel pipeline for one tile of the navigation mesh.

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include "engine/nav/NavMeshImpl.hpp"

namespace engine {

namespace {

// Gives each Recast type its matching free call, so the many early returns below release whatever
// was built up to then.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Detour's default filter passes a polygon only if it has at least one flag set, so walkable
// polygons need a non-zero value.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

// Turns triangles into voxel spans, strips what an agent cannot stand on, traces the rest into
// polygons and packs them for Detour. An empty result has two meanings: with error empty the tile
// holds nothing walkable and Build skips it, with error set Build stops.
std::vector<unsigned char> BuildNavTile(const NavMeshInput& input, const std::vector<int>& triangles,
                                        const NavMeshSettings& settings, const float* meshMin, const float* meshMax,
                                        int tileX, int tileZ, std::string& error) {
  if (triangles.empty()) return {};
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = settings.cellSize;
  cfg.ch = settings.cellHeight;
  cfg.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
  // Height and radius round up and the climb rounds down, so the voxel limits err on the strict
  // side. With 0.25 m cell height, an agent height of 1.9 becomes 8 cells and a climb of 0.6
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = settings.tileCells;
  // Extra cells around the tile let erosion see across its edge. Build sorts triangles with the
  // same radius plus 3 cells; a wider border here alone would miss triangles.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // The box includes the border on both sides. Tile 2 with 96 m tiles and a border of 4 one-metre
  // cells runs from 188 to 292 past the mesh minimum, which is 104 m and so matches cfg.width.
  cfg.bmin[0] = meshMin[0] + static_cast<float>(tileX) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = meshMin[1];
  cfg.bmin[2] = meshMin[2] + static_cast<float>(tileZ) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = meshMin[0] + static_cast<float>(tileX + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[1] = meshMax[1];
  cfg.bmax[2] = meshMin[2] + static_cast<float>(tileZ + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = fmt::format("tile {},{}: no memory for its heightfield", tileX, tileZ);
    return {};
  }
  std::vector<int> tris;
  tris.reserve(triangles.size() * 3);
  for (int t : triangles)
    for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(input.indices[static_cast<std::size_t>(t) * 3 + k]));
  std::vector<unsigned char> areas(triangles.size(), RC_WALKABLE_AREA);
  const float* verts = &input.vertices[0].x;
  const int vertexCount = static_cast<int>(input.vertices.size());
  const int triCount = static_cast<int>(triangles.size());
  // Steep triangles lose their walkable area but are still rasterised, so they go on blocking the
  // space they fill.
  rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, tris.data(), triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, vertexCount, tris.data(), areas.data(), triCount, *solid, cfg.walkableClimb)) {
    error = fmt::format("tile {},{}: its triangles could not be rasterised", tileX, tileZ);
    return {};
  }
  // This filter can make spans walkable again, so the ledge and headroom filters have to come
  // after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = fmt::format("tile {},{}: no compact heightfield", tileX, tileZ);
    return {};
  }
  solid.reset();
  // Pulls the walkable area in by the agent's radius, so a path may run along the mesh edge
  // without the agent touching a wall.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = fmt::format("tile {},{}: erosion failed", tileX, tileZ);
    return {};
  }
  // Marked after the erosion, so a blocker removes just its own box, with no margin for the
  // agent's radius.
  for (const NavBlocker& b : input.blockers) {
    if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2]) continue;
    const float bmin[3] = {b.minX, b.minY, b.minZ};
    const float bmax[3] = {b.maxX, b.maxY, b.maxZ};
    rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
  }
  if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = fmt::format("tile {},{}: regions failed", tileX, tileZ);
    return {};
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = fmt::format("tile {},{}: contours failed", tileX, tileZ);
    return {};
  }
  if (contours->nconts == 0) return {};
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    error = fmt::format("tile {},{}: polygons failed", tileX, tileZ);
    return {};
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    error = fmt::format("tile {},{}: detail mesh failed", tileX, tileZ);
    return {};
  }
  // Detour refuses a tile without polygons, which would turn an empty tile into an error.
  if (poly->npolys == 0) return {};
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  params.tileX = tileX;
  params.tileY = tileZ;
  params.tileLayer = 0;
  // The polygon mesh's bounds already leave the border out, and its vertices are relative to them;
  // cfg.bmin would shift the tile by the border.
  std::memcpy(params.bmin, poly->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, poly->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = fmt::format("tile {},{}: Detour refused its data ({} polygons)", tileX, tileZ, poly->npolys);
    return {};
  }
  // Detour's buffer has to go back through dtFree, so the bytes are copied to a vector; AddTile
  // later copies them into Detour memory again.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace engine
