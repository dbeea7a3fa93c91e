/*
 * Makes a city layout in code, with one straight highway between two nodes and pairs of small
 * buildings as marker posts, and has CityBuilder build it into the scene on Awake.
 */
#include "game/city/SpeedStripLoader.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/city/CityBuilder.hpp"

namespace game {
namespace {

constexpr engine::Color kStartPost{0.95f, 0.95f, 0.95f};
constexpr engine::Color kTimedPost{0.95f, 0.55f, 0.10f};
constexpr engine::Color kKilometrePost{0.20f, 0.45f, 0.85f};

// A post on each side of the road, clear of the barriers.
void AddPosts(CityLayout& layout, float z, float height, engine::Color color) {
  // 12 + 3 = 15 m, so a post spans 14.4 to 15.6 m, outside the barrier, whose outer face is at
  // 12.9 m.
  const float x = SpeedStripLoader::kWidth / 2 + 3.0f;
  for (const float side : {-1.0f, 1.0f}) {
    Building post;
    post.footprint = {side * x - 0.6f, z - 0.6f, side * x + 0.6f, z + 0.6f};
    post.height = height;
    post.color = color;
    layout.buildings.push_back(post);
  }
}

}  // namespace

STREETLINE_COMPONENT(SpeedStripLoader);

CityLayout SpeedStripLoader::Layout() {
  CityLayout layout;
  layout.size = kLength + 200;
  const float half = kLength / 2;
  layout.nodes = {{{0, -half}}, {{0, half}}};
  layout.edges.push_back({0, 1, RoadKind::Highway, 3, kWidth});
  const float start = StartZ();
  layout.slots.push_back({"Spawn", {0, 0, start}, 0});
  AddPosts(layout, start, 6, kStartPost);
  for (const float d : kTimedDistances) AddPosts(layout, start + d, 4, kTimedPost);
  // The start lies at z = -1880 and the road ends at 1900, so posts stand at 1000, 2000 and 3000
  // m; the one at 4000 m would be past the end.
  for (float d = 1000; start + d < half; d += 1000) AddPosts(layout, start + d, 5, kKilometrePost);
  return layout;
}

void SpeedStripLoader::Awake() {
  CityBuildOptions options;
  // A headless run asks for no render geometry.
  options.render = !engine::Runtime::Get().Headless();
  _city = CityBuilder::Build(std::make_shared<const CityLayout>(Layout()), *GetGameObject()->GetScene(), options);
  engine::log::Info("[SpeedStripLoader::Awake] Speed-test strip built: {0} m", kLength);
}

}  // namespace game
