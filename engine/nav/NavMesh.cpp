/*
 * Builds, saves, loads and queries a tiled navigation mesh. Build checks the input, sorts
 * triangles into a grid of tiles, runs BuildNavTile on them in parallel and hands the results to
 * Detour one by one; Load fills the same Impl from a file that Save wrote. Both end in MakeQuery,
 * whose query object is what IsBuilt tests, so NearestPoint and FindPath return false until one of
 * them has succeeded. An input hash ties a saved file to its content.
 */
#include "engine/nav/NavMesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/ParallelFor.hpp"
#include "engine/nav/NavMeshImpl.hpp"

namespace engine {

namespace {

constexpr std::uint32_t kFileMagic = 0x4D4E4C53;  // "SLNM"
// Raise this when the file layout or the tile pipeline changes. The input hash covers geometry and
// settings but not the constants inside BuildNavTile, so without a new version old caches would
// still load.
constexpr std::uint32_t kFileVersion = 2;
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 1024;
// Detour numbers its search nodes with 16 bits by default and keeps the top value as null, so this
// is the largest pool its query accepts.
constexpr int kQueryNodes = 65535;
constexpr int kMaxTileData = 64 * 1024 * 1024;

unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}
unsigned Log2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

// Folds bytes into h, so several calls in a row give the same value as one call over the joined
// bytes. Save and Load rely on this to checksum tile by tile.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
  // FNV-1a: stable across runs and machines, enough to tell inputs apart.
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
}

}  // namespace

// Chains the arrays and settings through Mix in a fixed order; another order gives another hash
// and makes saved files stale. settings.threads is left out because it changes only how the work
// is shared out, not the mesh.
std::uint64_t NavMeshInput::Hash(const NavMeshSettings& s) const {
  std::uint64_t h = 14695981039346656037ull;
  Mix(h, vertices.data(), vertices.size() * sizeof(glm::vec3));
  Mix(h, indices.data(), indices.size() * sizeof(std::uint32_t));
  Mix(h, areas.data(), areas.size());
  Mix(h, areaCosts.data(), areaCosts.size() * sizeof(float));
  Mix(h, blockers.data(), blockers.size() * sizeof(NavBlocker));
  const float numbers[] = {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlopeDegrees,
                           static_cast<float>(s.tileCells)};
  Mix(h, numbers, sizeof(numbers));
  return h;
}

// Lays a grid of square tiles over the bounds. Build repeats the tile counts with the same
// formula, so the two must change together.
bool NavMesh::Impl::Init(const float* min, const float* max, const NavMeshSettings& settings, std::string& error) {
  std::memcpy(bmin, min, sizeof(bmin));
  std::memcpy(bmax, max, sizeof(bmax));
  const float tileWorld = static_cast<float>(settings.tileCells) * settings.cellSize;
  const int tilesX = static_cast<int>(std::ceil((max[0] - min[0]) / tileWorld));
  const int tilesZ = static_cast<int>(std::ceil((max[2] - min[2]) / tileWorld));
  // A 10 x 7 grid has 70 tiles, rounded up to 128, so 7 bits. The cap of 14 bits leaves at least 8
  // for the polygons of a tile.
  const unsigned tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(std::max(1, tilesX * tilesZ)))), 14u);
  if (static_cast<long long>(tilesX) * tilesZ > (1ll << tileBits)) {
    error = fmt::format("{} x {} tiles are too many; use larger tiles", tilesX, tilesZ);
    return false;
  }
  params = {};
  std::memcpy(params.orig, min, sizeof(params.orig));
  params.tileWidth = tileWorld;
  params.tileHeight = tileWorld;
  params.maxTiles = 1 << tileBits;
  // Tile and polygon bits add up to 22, which leaves 10 bits of a 32-bit reference for the salt,
  // the least Detour accepts. With 7 tile bits a tile may hold 32768 polygons.
  params.maxPolys = 1 << (22 - tileBits);
  return InitFromParams(error);
}

bool NavMesh::Impl::InitFromParams(std::string& error) {
  mesh.reset(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    error = "the navigation mesh could not be set up";
    mesh.reset();
    return false;
  }
  return true;
}

// Detour keeps the pointer it is given and, with DT_TILE_FREE_DATA, frees it through dtFree when
// the tile goes. The bytes are therefore copied out of the vector into dtAlloc memory; a refused
// tile stays ours to free.
bool NavMesh::Impl::AddTile(std::vector<unsigned char> data, std::string& error) {
  auto* copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  std::memcpy(copy, data.data(), data.size());
  if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(copy);
    error = "a tile was refused (bad data or a duplicate)";
    return false;
  }
  return true;
}

// The last step of Build and Load: the mesh must be set up and areaCosts filled in before it runs.
// The query keeps a plain pointer to the mesh, which is declared first in Impl and so outlives it.
bool NavMesh::Impl::MakeQuery(std::string& error) {
  for (std::size_t a = 0; a < areaCosts.size() && a < DT_MAX_AREAS; ++a) filter.setAreaCost(static_cast<int>(a), areaCosts[a]);
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
    error = "the navigation query could not be set up";
    query.reset();
    return false;
  }
  return true;
}

NavMesh::NavMesh() : _impl(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

// Starts from an empty Impl, so a failure, even a rejected input, loses the previous mesh and
// leaves IsBuilt false. The checks come first because later steps index the arrays without
// testing.
bool NavMesh::Build(const NavMeshInput& input, const NavMeshSettings& settings, std::string& error) {
  _impl = std::make_unique<Impl>();
  if (input.indices.empty() || input.indices.size() % 3 != 0) {
    error = fmt::format("{} triangle indices: need a positive multiple of 3", input.indices.size());
    return false;
  }
  if (!input.areas.empty() && input.areas.size() != input.indices.size() / 3) {
    error = fmt::format("{} area numbers for {} triangles", input.areas.size(), input.indices.size() / 3);
    return false;
  }
  for (std::uint8_t a : input.areas)
    if (a == 0 || a > 63) {
      error = fmt::format("area number {} is outside 1..63", a);
      return false;
    }
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  for (float c : input.areaCosts)
    if (!(c >= 1.0f && c < 1e6f)) {
      error = fmt::format("area cost {} is outside 1..1e6 (a path's cost may not be below its length)", c);
      return false;
    }
  for (std::uint32_t i : input.indices)
    if (i >= input.vertices.size()) {
      error = fmt::format("triangle index {} is past the {} vertices", i, input.vertices.size());
      return false;
    }
  if (!(settings.cellSize > 0.05f) || !(settings.cellHeight > 0.01f) || settings.tileCells < 16) {
    error = "cell sizes and the tile size must be positive (tiles at least 16 cells)";
    return false;
  }
  float min[3] = {1e30f, 1e30f, 1e30f}, max[3] = {-1e30f, -1e30f, -1e30f};
  for (const glm::vec3& v : input.vertices) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = "a vertex is not a number";
      return false;
    }
    for (int k = 0; k < 3; ++k) {
      min[k] = std::min(min[k], v[k]);
      max[k] = std::max(max[k], v[k]);
    }
  }
  max[1] += settings.agentHeight + 1.0f;
  if (!_impl->Init(min, max, settings, error)) return false;

  const float tileWorld = static_cast<float>(settings.tileCells) * settings.cellSize;
  const int tilesX = static_cast<int>(std::ceil((max[0] - min[0]) / tileWorld));
  const int tilesZ = static_cast<int>(std::ceil((max[2] - min[2]) / tileWorld));
  // Triangles by the tiles their bounds touch (with the border the tiles rasterise).
  const float border = (std::ceil(settings.agentRadius / settings.cellSize) + 3.0f) * settings.cellSize;
  // One list per tile, row by row along x: with 10 tiles per row, tile (3, 2) is entry 23, and the
  // job below gets it back as 23 % 10 and 23 / 10.
  std::vector<std::vector<int>> byTile(static_cast<std::size_t>(tilesX * tilesZ));
  const int triangleCount = static_cast<int>(input.indices.size() / 3);
  for (int t = 0; t < triangleCount; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const glm::vec3& v = input.vertices[input.indices[static_cast<std::size_t>(t) * 3 + k]];
      lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
      lo[1] = std::min(lo[1], v.z), hi[1] = std::max(hi[1], v.z);
    }
    // Widening by the border also puts a triangle near an edge into the neighbouring tile. With 96
    // m tiles and a 4 m border, x from 90 to 94 gives (90 - 4) / 96, tile 0, to (94 + 4) / 96,
    // tile 1. The clamps stop at the grid's edge.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - border - min[0]) / tileWorld)));
    const int x1 = std::min(tilesX - 1, static_cast<int>(std::floor((hi[0] + border - min[0]) / tileWorld)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - border - min[2]) / tileWorld)));
    const int z1 = std::min(tilesZ - 1, static_cast<int>(std::floor((hi[1] + border - min[2]) / tileWorld)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) byTile[static_cast<std::size_t>(z * tilesX + x)].push_back(t);
  }

  // Tiles build on their own; Detour takes them in order afterwards.
  std::vector<std::vector<unsigned char>> tiles(byTile.size());
  std::vector<std::string> errors(byTile.size());
  // Each job writes only its own entries in tiles and errors, so no lock is needed.
  ParallelFor(
      byTile.size(),
      [&](std::size_t i) {
        tiles[i] = BuildNavTile(input, byTile[i], settings, min, max, static_cast<int>(i) % tilesX,
                                static_cast<int>(i) / tilesX, errors[i]);
      },
      settings.threads);
  // Going in index order reports the same failing tile whatever order the threads finished in. An
  // empty tile without an error has nothing walkable and is skipped.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!errors[i].empty()) {
      error = errors[i];
      return false;
    }
    if (!tiles[i].empty() && !_impl->AddTile(std::move(tiles[i]), error)) return false;
  }
  _impl->hash = input.Hash(settings);
  // MakeQuery copies these costs into the filter, so they have to be in place before the call.
  _impl->areaCosts = input.areaCosts;
  return _impl->MakeQuery(error);
}

bool NavMesh::IsBuilt() const { return _impl->query != nullptr; }

// Unused slots in Detour's tile array have no header. Save writes this count and then skips slots
// by the same test, so the two must agree.
int NavMesh::TileCount() const {
  if (!_impl->mesh) return 0;
  int n = 0;
  const dtNavMesh& mesh = *_impl->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header) ++n;
  return n;
}

int NavMesh::PolygonCount() const {
  if (!_impl->mesh) return 0;
  int n = 0;
  const dtNavMesh& mesh = *_impl->mesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

// Tries boxes of half size 4, 16, 64 and so on, clamped to the distance that covers the mesh from
// here. With a reach of 101 m the sideways tries are 4, 16, 64 and 101; a small first box keeps
// queries close to the mesh cheap.
bool NavMesh::NearestPoint(const glm::vec3& position, glm::vec3& out) const {
  if (!IsBuilt()) return false;
  const float* min = _impl->bmin;
  const float* max = _impl->bmax;
  // Grow the box until it finds a polygon or covers the whole mesh from here.
  const float reach = std::max({max[0] - min[0], max[2] - min[2], std::abs(position.x - min[0]),
                                std::abs(position.x - max[0]), std::abs(position.z - min[2]),
                                std::abs(position.z - max[2])}) + 1.0f;
  const float height = std::max({max[1] - min[1], std::abs(position.y - min[1]), std::abs(position.y - max[1])}) + 1.0f;
  for (float extent = 4.0f;; extent *= 4.0f) {
    const float half[3] = {std::min(extent, reach), std::min(extent, height), std::min(extent, reach)};
    dtPolyRef ref = 0;
    float nearest[3];
    // findNearestPoly also succeeds when the box holds no polygon, leaving ref at 0, so both are
    // tested.
    if (dtStatusSucceed(_impl->query->findNearestPoly(&position.x, half, &_impl->filter, &ref, nearest)) && ref) {
      out = {nearest[0], nearest[1], nearest[2]};
      return true;
    }
    if (extent >= reach && extent >= height) return false;
  }
}

// Snaps both ends to polygons, lets Detour search the polygon graph, then pulls the corridor tight
// into corners. The query's node pool changes during a search, so one NavMesh must not be searched
// from two threads at once, although the method is const.
bool NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, NavPath& out) const {
  out = {};
  if (!IsBuilt()) return false;
  // An end more than about 2 m to the side or 4 m up or down from the mesh fails here;
  // NearestPoint can bring such a point onto it first.
  const float half[3] = {2.0f, 4.0f, 2.0f};
  dtPolyRef startRef = 0, endRef = 0;
  float startPos[3], endPos[3];
  dtNavMeshQuery& q = *_impl->query;
  if (dtStatusFailed(q.findNearestPoly(&start.x, half, &_impl->filter, &startRef, startPos)) || !startRef) return false;
  if (dtStatusFailed(q.findNearestPoly(&end.x, half, &_impl->filter, &endRef, endPos)) || !endRef) return false;
  std::vector<dtPolyRef> polys(kMaxPathPolygons);
  int count = 0;
  if (dtStatusFailed(q.findPath(startRef, endRef, startPos, endPos, &_impl->filter, polys.data(), &count,
                                kMaxPathPolygons)) ||
      count == 0)
    return false;
  // dtStatusFailed lets partial results through. If the end cannot be reached, or the corridor is
  // cut at kMaxPathPolygons, the last polygon is another one than endRef.
  out.complete = polys[static_cast<std::size_t>(count - 1)] == endRef;
  float target[3] = {endPos[0], endPos[1], endPos[2]};
  if (!out.complete) q.closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], endPos, target, nullptr);
  std::vector<float> corners(kMaxCorners * 3);
  int cornerCount = 0;
  if (dtStatusFailed(q.findStraightPath(startPos, target, polys.data(), count, corners.data(), nullptr, nullptr,
                                        &cornerCount, kMaxCorners)))
    return false;
  for (int i = 0; i < cornerCount; ++i)
    out.corners.emplace_back(corners[static_cast<std::size_t>(i) * 3], corners[static_cast<std::size_t>(i) * 3 + 1],
                             corners[static_cast<std::size_t>(i) * 3 + 2]);
  return !out.corners.empty();
}

// Writes magic, version, hash, parameters, bounds, tile count, area costs, the tiles with their
// sizes and a checksum, in the machine's own byte order. Load reads in exactly this order, so
// change both together.
bool NavMesh::Save(const std::string& path, std::string& error) const {
  if (!_impl->mesh) {
    error = "nothing to save: the mesh is not built";
    return false;
  }
  const std::string temp = path + ".part";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) {
      error = fmt::format("{}: cannot be written", temp);
      return false;
    }
    auto put = [&](const void* p, std::size_t n) { file.write(static_cast<const char*>(p), static_cast<std::streamsize>(n)); };
    const dtNavMesh& mesh = *_impl->mesh;
    const std::uint32_t tiles = static_cast<std::uint32_t>(TileCount());
    put(&kFileMagic, 4);
    put(&kFileVersion, 4);
    put(&_impl->hash, 8);
    put(&_impl->params, sizeof(dtNavMeshParams));
    put(_impl->bmin, sizeof(_impl->bmin));
    put(_impl->bmax, sizeof(_impl->bmax));
    put(&tiles, 4);
    const std::uint32_t costCount = static_cast<std::uint32_t>(_impl->areaCosts.size());
    put(&costCount, 4);
    put(_impl->areaCosts.data(), costCount * sizeof(float));
    std::uint64_t checksum = 14695981039346656037ull;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
      const dtMeshTile* t = mesh.getTile(i);
      if (!t || !t->header) continue;
      const std::int32_t size = t->dataSize;
      put(&size, 4);
      put(t->data, static_cast<std::size_t>(size));
      Mix(checksum, t->data, static_cast<std::size_t>(size));
    }
    // Detour trusts tile bytes: a damaged cache must be caught before it gets them.
    put(&checksum, 8);
    // A stream keeps its failure state, so this one test covers the puts above. The end of the
    // block closes the file before the rename.
    if (!file.flush()) {
      error = fmt::format("{}: writing failed (disk full?)", temp);
      return false;
    }
  }
  // Replace the old cache only once the new one is whole.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = fmt::format("{}: cannot be replaced", path);
    return false;
  }
  return true;
}

// A file that cannot be opened leaves the current mesh in place; later failures go through fail,
// which resets to an empty Impl. Counts and sizes are checked before they are used to allocate.
bool NavMesh::Load(const std::string& path, std::uint64_t expectedHash, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = fmt::format("{}: cannot be opened", path);
    return false;
  }
  auto fail = [&](const std::string& what) {
    error = fmt::format("{} at byte {}: {}", path, static_cast<long long>(file.tellg()), what);
    _impl = std::make_unique<Impl>();
    return false;
  };
  auto get = [&](void* p, std::size_t n) {
    file.read(static_cast<char*>(p), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(file.gcount()) == n;
  };
  auto fresh = std::make_unique<Impl>();
  std::uint32_t magic = 0, version = 0, tiles = 0;
  if (!get(&magic, 4) || magic != kFileMagic) return fail("not a navigation mesh file");
  if (!get(&version, 4) || version != kFileVersion) return fail(fmt::format("version {} is not {}", version, kFileVersion));
  if (!get(&fresh->hash, 8)) return fail("cut short");
  if (fresh->hash != expectedHash) return fail("built from other content");
  if (!get(&fresh->params, sizeof(dtNavMeshParams)) || !get(fresh->bmin, sizeof(fresh->bmin)) ||
      !get(fresh->bmax, sizeof(fresh->bmax)) || !get(&tiles, 4))
    return fail("cut short");
  if (fresh->params.maxTiles <= 0 || fresh->params.maxTiles > (1 << 14) || tiles > static_cast<std::uint32_t>(fresh->params.maxTiles) ||
      !(fresh->params.tileWidth > 0.0f) || !(fresh->params.tileHeight > 0.0f))
    return fail("its tile grid is out of range");
  std::uint32_t costCount = 0;
  if (!get(&costCount, 4)) return fail("cut short");
  if (costCount > DT_MAX_AREAS) return fail(fmt::format("{} area costs, more than {}", costCount, DT_MAX_AREAS));
  fresh->areaCosts.resize(costCount);
  if (!get(fresh->areaCosts.data(), costCount * sizeof(float))) return fail("cut short");
  for (float c : fresh->areaCosts)
    if (!(c >= 1.0f && c < 1e6f)) return fail(fmt::format("area cost {} is out of range", c));
  _impl = std::move(fresh);
  if (!_impl->InitFromParams(error)) return fail(error);
  // Tiles are held back until the checksum over all of them has matched; adding them inside the
  // read loop would give Detour unchecked bytes.
  std::vector<std::vector<unsigned char>> blobs;
  std::uint64_t checksum = 14695981039346656037ull;
  for (std::uint32_t i = 0; i < tiles; ++i) {
    std::int32_t size = 0;
    if (!get(&size, 4)) return fail("cut short");
    if (size <= 0 || size > kMaxTileData) return fail(fmt::format("tile {} claims {} bytes", i, size));
    std::vector<unsigned char> data(static_cast<std::size_t>(size));
    if (!get(data.data(), data.size())) return fail("cut short");
    Mix(checksum, data.data(), data.size());
    blobs.push_back(std::move(data));
  }
  std::uint64_t stored = 0;
  if (!get(&stored, 8)) return fail("cut short");
  if (stored != checksum) return fail("its tiles are damaged (checksum differs)");
  for (std::size_t i = 0; i < blobs.size(); ++i) {
    std::string why;
    if (!_impl->AddTile(std::move(blobs[i]), why)) return fail(fmt::format("tile {}: {}", i, why));
  }
  if (file.peek() != std::char_traits<char>::eof()) return fail("has bytes past its last tile");
  std::string why;
  if (!_impl->MakeQuery(why)) return fail(why);
  return true;
}

}  // namespace engine
