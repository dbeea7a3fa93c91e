/*
 * Turns a city layout into triangles, area costs and blocking boxes, and has the engine build a
 * navigation mesh from them. Input gathers the geometry and BuildFrom builds, times and logs it
 * with the values from Settings. Build does both on the caller's thread, while BuildInBackground
 * gathers at once and hands over only the build.
 */
#include "game/traffic/CityNavigation.hpp"

#include <chrono>

#include "engine/core/Log.hpp"

namespace game {

namespace {

// Roads are area 1; everything off them costs more, so routes keep to the streets.
constexpr std::uint8_t kRoadArea = 1;
constexpr std::uint8_t kOffRoadArea = 2;
constexpr float kOffRoadCost = 6.0f;

// A quad brings its own four vertices and two triangles, so its area goes in twice, once per
// triangle. Indices count from base: the third quad starts at 8 and adds 8, 10, 9 and 8, 11, 10.
void AddQuad(engine::NavMeshInput& in, const Rect& r, float y, std::uint8_t area) {
  const auto base = static_cast<std::uint32_t>(in.vertices.size());
  in.vertices.insert(in.vertices.end(), {{r.minX, y, r.minZ}, {r.maxX, y, r.minZ}, {r.maxX, y, r.maxZ}, {r.minX, y, r.maxZ}});
  // Wound so the faces look up (Recast's walkable test uses the normal).
  in.indices.insert(in.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  in.areas.insert(in.areas.end(), {area, area});
}

}  // namespace

engine::NavMeshInput CityNavigation::Input(const CityLayout& layout) {
  engine::NavMeshInput in;
  const float half = layout.size * 0.5f;
  AddQuad(in, {-half, -half, half, half}, 0.0f, kRoadArea);
  for (const GroundPatch& g : layout.ground)
    AddQuad(in, g.rect, g.height, g.surface == SurfaceKind::Asphalt ? kRoadArea : kOffRoadArea);
  // Indexed by area number, so 10 m off the road weighs as much as 60 m on it.
  in.areaCosts = {1.0f, 1.0f, kOffRoadCost};
  for (const Building& b : layout.buildings)
    in.blockers.push_back({b.footprint.minX, b.footprint.minZ, b.footprint.maxX, b.footprint.maxZ, -1.0f, b.height});
  // The position is the middle of the landmark's base: x 10 with size 4 blocks 8 to 12.
  for (const Landmark& l : layout.landmarks)
    in.blockers.push_back({l.position.x - l.size.x * 0.5f, l.position.z - l.size.z * 0.5f, l.position.x + l.size.x * 0.5f,
                           l.position.z + l.size.z * 0.5f, -1.0f, l.position.y + l.size.y});
  return in;
}

engine::NavMeshSettings CityNavigation::Settings() {
  engine::NavMeshSettings s;
  s.cellSize = 1.0f;
  s.agentRadius = 1.0f;
  s.tileCells = 128;
  return s;
}

namespace {

std::shared_ptr<engine::NavMesh> BuildFrom(const engine::NavMeshInput& input) {
  const auto start = std::chrono::steady_clock::now();
  auto mesh = std::make_shared<engine::NavMesh>();
  std::string error;
  if (!mesh->Build(input, CityNavigation::Settings(), error)) {
    engine::log::Error("[CityNavigation::Build] No navigation mesh for the city: {0}", error);
    return nullptr;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  engine::log::Info("[CityNavigation::Build] {0} tiles, {1} polygons in {2:.0f} ms", mesh->TileCount(), mesh->PolygonCount(), ms);
  return mesh;
}

}  // namespace

std::shared_ptr<engine::NavMesh> CityNavigation::Build(const CityLayout& layout) { return BuildFrom(Input(layout)); }

std::shared_future<std::shared_ptr<const engine::NavMesh>> CityNavigation::BuildInBackground(const CityLayout& layout,
                                                                                          std::launch policy) {
  // The capture runs Input before async is called, so the task never touches the layout. With the
  // async policy, dropping the last copy of the future waits for the build.
  return std::async(policy, [input = Input(layout)] { return std::shared_ptr<const engine::NavMesh>(BuildFrom(input)); })
      .share();
}

}  // namespace game
