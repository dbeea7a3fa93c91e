/*
 * Checks the scene that CityBuilder makes from a layout: collider layers and heights by casting
 * rays downward, drawn geometry by walking the mesh batches of the city's tiles. The fixture
 * builds the shipped layout once for its suite, and its tests share that scene and city, so they
 * must leave both unchanged. Expected positions come from the layout, through helpers that find
 * ground patches, road rectangles and coloured vertices. The tests outside the fixture reset the
 * runtime and build on their own: without rendering, from an empty layout, and through the
 * runtime's scene loading.
 */
#include "game/city/CityBuilder.hpp"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/city/City.hpp"
#include "game/city/CityFurnitureBuilder.hpp"
#include "game/city/CityGroundBuilder.hpp"
#include "game/city/CityKeepOut.hpp"
#include "game/city/CityTile.hpp"
#include "game/foundation/Layers.hpp"
#include "game/vehicle/DestroyableObject.hpp"
#include "tests/game/city/CityTestCity.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::CityLayout;
using game::Rect;
using game::SurfaceKind;

// Returns a reference into the layout, so the layout must outlive its use. A missing kind throws,
// which fails the test instead of letting it carry on with a made-up patch.
const game::GroundPatch& FirstPatch(const CityLayout& city, SurfaceKind kind) {
  for (const auto& g : city.ground)
    if (g.surface == kind) return g;
  throw std::runtime_error("no patch of that kind");
}

// Holds one rectangle per edge, followed by one per node for the junction itself. The vec2 values
// are ground positions, so their y is world Z.
std::vector<Rect> Carriageways(const CityLayout& city) {
  const auto junctions = game::CityGroundBuilder::JunctionHalfSizes(city);
  std::vector<Rect> out;
  for (const auto& e : city.edges) out.push_back(game::CityGroundBuilder::Carriageway(city, e, junctions));
  for (std::size_t n = 0; n < city.nodes.size(); ++n) {
    // The half sizes are indexed like the nodes. A node at (100, 40) with half size (6, 4) gives X
    // 94 to 106 and Z 36 to 44.
    const glm::vec2 p = city.nodes[n].position, h = junctions[n];
    out.push_back({p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y});
  }
  return out;
}

class CityBuilderTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The runtime is reset before the scene is made,
  // and TearDownTestSuite deletes the scene before resetting it again.
  static void SetUpTestSuite() {
    engine::Runtime::Reset();
    layout = game::test::ShippedCityLayout();
    scene = new engine::Scene("CityTest");
    city = game::CityBuilder::Build(layout, *scene);
  }
  static void TearDownTestSuite() {
    delete scene;
    scene = nullptr;
    engine::Runtime::Reset();
  }

  // The layer of the first thing a ray straight down from high above meets.
  static int LayerBelow(glm::vec2 p, float* height = nullptr) {
    engine::RaycastHit hit;
    // The ray starts at height 300 and is 400 long, so it reaches down to -100. A miss returns -1
    // and leaves *height as the caller set it.
    if (!engine::PhysicsWorld::Of(*scene).Raycast({p.x, 300, p.y}, {0, -1, 0}, hit, 400)) return -1;
    if (height) *height = hit.point.y;
    return hit.layer;
  }

  static inline std::shared_ptr<const CityLayout> layout;
  static inline engine::Scene* scene = nullptr;
  static inline game::City* city = nullptr;
};

TEST_F(CityBuilderTest, RaysDownMeetTheGroundLayerOfEachSurface) {
  ASSERT_NE(city, nullptr);
  const game::Slot* spawn = layout->FindSlot("Spawn");
  const Rect block = FirstPatch(*layout, SurfaceKind::Sidewalk).rect;
  const game::Building& building = layout->buildings.front();
  // Each point is derived from the layout where possible, so moving a park or a block in the plan
  // does not break the table. The sidewalk point lies 1.5 inside the block's western edge, within
  // the paved strip.
  struct Case {
    const char* what;
    glm::vec2 where;
    int layer;
  } cases[] = {
      {"road at the spawn", {spawn->position.x, spawn->position.z}, game::Layers::Asphalt},
      {"park", FirstPatch(*layout, SurfaceKind::Grass).rect.Center(), game::Layers::Grass},
      {"dirt area", FirstPatch(*layout, SurfaceKind::Dirt).rect.Center(), game::Layers::Dirt},
      {"beach", FirstPatch(*layout, SurfaceKind::Sand).rect.Center(), game::Layers::Sand},
      {"plaza", FirstPatch(*layout, SurfaceKind::Plaza).rect.Inset(2).Center() + glm::vec2(0, 30), game::Layers::Sidewalk},
      {"sidewalk", {block.minX + 1.5f, block.minZ + 20}, game::Layers::Sidewalk},
      {"open ground past the grid", {0, layout->size * 0.5f - 5}, game::Layers::Grass},
      {"building", building.footprint.Center(), game::Layers::Buildings},
  };
  for (const Case& c : cases) EXPECT_EQ(LayerBelow(c.where), c.layer) << c.what;
}

TEST_F(CityBuilderTest, RampsRiseAlongTheirHeading) {
  for (const game::Ramp& ramp : layout->ramps) {
    // Yaw 0 faces +Z and yaw 90 faces +X. With length 8 and height 2 the sample lies 2 ahead of
    // the centre, which is 6 from the low end, so the expected height is 1.5 above the ramp's
    // position.
    const float yaw = glm::radians(ramp.yawDegrees);
    const glm::vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    // A quarter of the way from the top end: three quarters of the height.
    const glm::vec3 p = ramp.position + forward * (ramp.length * 0.25f);
    float height = 0;
    ASSERT_EQ(LayerBelow({p.x, p.z}, &height), game::Layers::Ramps) << ramp.yawDegrees;
    EXPECT_NEAR(height, ramp.position.y + ramp.height * 0.75f, 0.05f) << ramp.yawDegrees;
  }
}

TEST_F(CityBuilderTest, NothingStandsOnARoad) {
  const std::vector<Rect> roads = Carriageways(*layout);
  auto onRoad = [&](glm::vec3 lo, glm::vec3 hi) {
    // The small inset lets a box share its edge with a road without counting as standing on it.
    const Rect r = Rect{lo.x, lo.z, hi.x, hi.z}.Inset(0.01f);
    for (const Rect& road : roads)
      if (r.Overlaps(road)) return true;
    return false;
  };
  // Obstacles are merged into one mesh per tile and layer, eight corners per box.
  int obstacles = 0;
  for (auto* mesh : scene->FindObjectsOfType<engine::MeshCollider>(true)) {
    const int layer = mesh->Layer();
    if (layer != game::Layers::Buildings && layer != game::Layers::Props) continue;
    const auto& v = mesh->Vertices();
    ASSERT_EQ(v.size() % 8, 0u);
    for (std::size_t i = 0; i < v.size(); i += 8, ++obstacles) {
      // Corners 0 and 7 of a box are taken as diagonal opposites, so two points are enough for its
      // extent. The transform may swap which one is smaller, hence the min and max below.
      const glm::vec3 lo = mesh->GetTransform().TransformPoint(v[i]), hi = mesh->GetTransform().TransformPoint(v[i + 7]);
      EXPECT_FALSE(onRoad(glm::min(lo, hi), glm::max(lo, hi))) << lo.x << ", " << lo.z;
    }
  }
  // Guards against a loop that found nothing to check, and asks for more boxes than there are
  // buildings, so props must be among them.
  EXPECT_GT(obstacles, int(layout->buildings.size()));
  for (auto* mesh : scene->FindObjectsOfType<engine::MeshCollider>()) {
    if (mesh->Layer() != game::Layers::Ramps) continue;
    // Starts inverted so that the first vertex sets both bounds. A ramp is tested by the bounding
    // box of its whole mesh, not box by box.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh->Vertices()) {
      lo = glm::min(lo, mesh->GetTransform().TransformPoint(v));
      hi = glm::max(hi, mesh->GetTransform().TransformPoint(v));
    }
    EXPECT_FALSE(onRoad(lo, hi)) << mesh->GetGameObject()->Name();
  }
  // What is drawn low enough to hit stays off the road too (lamp arms overhang it higher up).
  for (const game::CityTile* tile : city->Tiles())
    for (const auto& batch : tile->Batches()) {
      if (!batch.castShadows && batch.surface != game::CitySurface::Furniture) continue;  // the ground itself
      // Batch vertices are compared with the roads as they are, with no transform applied, so they
      // have to be in world coordinates.
      for (const auto& v : batch.mesh->Vertices())
        if (v.y < 3.0f) {
          ASSERT_FALSE(onRoad(v, v)) << tile->Name() << " " << v.x << ", " << v.y << ", " << v.z;
        }
    }
}

TEST_F(CityBuilderTest, SlotsAreNamedObjectsWithRoutesAsChildren) {
  for (const game::Slot& slot : layout->slots) {
    engine::GameObject* object = scene->Find("Slots/" + slot.name);
    ASSERT_NE(object, nullptr) << slot.name;
    EXPECT_NEAR(glm::distance(object->GetTransform().Position(), slot.position), 0, 1e-3f) << slot.name;
  }
  // These names are spelled out because the loop above would also pass with an empty slot list.
  ASSERT_NE(scene->Find("Slots/Spawn"), nullptr);
  ASSERT_NE(scene->Find("Slots/CurrencyPoint_12"), nullptr);
  const game::Route* route = layout->FindRoute("TimeRace_1");
  ASSERT_NE(route, nullptr);
  engine::GameObject* race = scene->Find("Slots/TimeRace_1");
  ASSERT_NE(race, nullptr);
  ASSERT_EQ(race->GetTransform().ChildCount(), route->waypoints.size());
  // Waypoint names count from 1, so the last one carries the number of waypoints: with five of
  // them it is Waypoint_5.
  engine::GameObject* last = scene->Find("Slots/TimeRace_1/Waypoint_" + std::to_string(route->waypoints.size()));
  ASSERT_NE(last, nullptr);
  EXPECT_NEAR(glm::distance(last->GetTransform().Position(), route->waypoints.back()), 0, 1e-3f);
}

TEST_F(CityBuilderTest, TheCityIsAFewMeshesPerTile) {
  const auto tiles = city->Tiles();
  std::size_t batches = 0;
  for (const auto* tile : tiles) batches += tile->Batches().size();
  EXPECT_LE(tiles.size(), 64u);
  // Allows on average one batch per surface kind and tile, so a builder that stopped merging
  // geometry would exceed it. The next check wants more than three per tile, so that an almost
  // empty city fails too.
  EXPECT_LE(batches, tiles.size() * std::size_t(game::kCitySurfaceCount));
  EXPECT_GT(batches, tiles.size() * 3);
}

// Where the street furniture has vertices of this colour.
std::vector<glm::vec2> DrawnInColor(const game::City& city, engine::Color color) {
  // Gets one entry per matching vertex, so a single lens or plate adds several points close
  // together. Height is dropped.
  std::vector<glm::vec2> out;
  for (const game::CityTile* tile : city.Tiles())
    for (const auto& batch : tile->Batches()) {
      if (batch.surface != game::CitySurface::Furniture) continue;
      const auto& v = batch.mesh->Vertices();
      const auto& c = batch.mesh->Colors();
      // Stopping at the shorter array means that a mesh without colours contributes nothing.
      for (std::size_t i = 0; i < v.size() && i < c.size(); ++i)
        if (std::abs(c[i].r - color.r) < 0.02f && std::abs(c[i].g - color.g) < 0.02f && std::abs(c[i].b - color.b) < 0.02f)
          out.emplace_back(v[i].x, v[i].z);
    }
  return out;
}

bool AnyNear(const std::vector<glm::vec2>& points, glm::vec2 p, float radius) {
  return std::any_of(points.begin(), points.end(), [&](glm::vec2 q) { return glm::distance(p, q) < radius; });
}

TEST_F(CityBuilderTest, JunctionsHaveTrafficLightsOnAvenuesAndStopSignsElsewhere) {
  const auto junctions = game::CityGroundBuilder::JunctionHalfSizes(*layout);
  // These two colours must match the ones the furniture is drawn with. They differ by 0.2 in red
  // and 0.06 in green, more than twice the 0.02 tolerance, so no vertex can count as both.
  const std::vector<glm::vec2> redLenses = DrawnInColor(*city, {1.0f, 0.16f, 0.10f});
  const std::vector<glm::vec2> stopPlates = DrawnInColor(*city, {0.80f, 0.10f, 0.10f});
  const game::CityKeepOut keepOut(*layout);
  int lights = 0, signs = 0;
  for (std::size_t n = 0; n < layout->nodes.size(); ++n) {
    int roads = 0;
    bool avenue = false, highway = false;
    for (const auto& e : layout->edges) {
      if (e.from != int(n) && e.to != int(n)) continue;
      ++roads;
      avenue |= e.kind == game::RoadKind::Avenue;
      highway |= e.kind == game::RoadKind::Highway;
    }
    // A bend or dead end joins fewer than three roads and is not treated as a junction here. One
    // highway among the roads also rules the node out.
    if (roads < 3 || highway) continue;
    // By the north-west corner of the junction, on the sidewalk.
    const glm::vec2 corner = layout->nodes[n].position + glm::vec2(-1, 1) * (junctions[n] + glm::vec2(1.6f, 4.0f));
    // Stays 0 when the ray misses, so such a corner is skipped below like one at road level.
    float height = 0;
    const int below = LayerBelow(corner, &height);
    if (height < 0.05f || keepOut.Blocks(corner, 0.15f)) continue;  // no sidewalk there, or a driving line
    EXPECT_EQ(below, game::Layers::Props) << corner.x << ", " << corner.y;
    // A lit red lens on an avenue's light, a red plate on a street's stop sign.
    const bool lit = AnyNear(redLenses, corner, 6);
    // The plate has to be within 1 of the post, while a lens may be up to 6 away from it.
    const bool stop = AnyNear(stopPlates, corner, 1);
    EXPECT_EQ(lit, avenue) << corner.x << ", " << corner.y;
    EXPECT_EQ(stop, !avenue) << corner.x << ", " << corner.y;
    (avenue ? lights : signs) += 1;
  }
  // Many corners can be skipped above, so these minimums prove that enough junctions were really
  // compared.
  EXPECT_GT(lights, 50);
  EXPECT_GT(signs, 100);
}

TEST_F(CityBuilderTest, AvenuesAreLinedWithTrees) {
  const game::CityKeepOut keepOut(*layout);
  int sides = 0, trees = 0;
  for (const game::SidewalkSide& side : game::CityFurnitureBuilder::Sides(*layout)) {
    if (side.road != game::RoadKind::Avenue || side.Length() < 40) continue;
    ++sides;
    // The samples are 24 apart, and each must hit a prop unless the keep-out blocks it.
    for (const float along : {9.0f, 33.0f, 57.0f}) {
      const glm::vec2 at = side.At(along, 2.2f);
      if (keepOut.Blocks(at, 0.25f)) continue;
      EXPECT_EQ(LayerBelow(at), game::Layers::Props) << at.x << ", " << at.y;
      ++trees;
    }
  }
  EXPECT_GT(sides, 100);
  EXPECT_GT(trees, sides);  // the race streets have none, the rest of the avenues their rows
}

TEST_F(CityBuilderTest, StopLinesLieAcrossTheLanesThatArriveAtAJunction) {
  // The player starts in the right-hand lane heading north; the junction ahead is at z = 0.
  const game::Slot* spawn = layout->FindSlot("Spawn");
  ASSERT_NE(spawn, nullptr);
  const float x = spawn->position.x;
  // The opposite lane is sampled at -x, so the spawn must be clearly on one side of the centre
  // line for the two samples to differ.
  ASSERT_GT(x, 0.5f);
  auto paintedAt = [&](glm::vec2 p) {
    for (const game::CityTile* tile : city->Tiles())
      for (const auto& batch : tile->Batches()) {
        if (batch.surface != game::CitySurface::Ground) continue;  // paint is on the ground's quads
        const auto& v = batch.mesh->Vertices();
        // Ground meshes are read as quads of four consecutive vertices. Paint is told from the
        // surface beneath by its height of 0.012, and the quad's bounds stand for its shape.
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
          if (std::abs(v[i].y - 0.012f) > 1e-3f) continue;
          glm::vec2 lo(1e9f), hi(-1e9f);
          for (std::size_t k = i; k < i + 4; ++k) {
            lo = glm::min(lo, glm::vec2(v[k].x, v[k].z));
            hi = glm::max(hi, glm::vec2(v[k].x, v[k].z));
          }
          if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y) return true;
        }
      }
    return false;
  };
  int ahead = 0, opposite = 0;
  for (float z = spawn->position.z; z < 0; z += 0.1f) {
    ahead += paintedAt({x, z});
    opposite += paintedAt({-x, z});
  }
  EXPECT_GE(ahead, 3);  // half a metre deep
  EXPECT_EQ(opposite, 0);
}

TEST_F(CityBuilderTest, BreakableFurnitureStandsOnTheSidewalksNearTheStart) {
  const game::Slot* spawn = layout->FindSlot("Spawn");
  const auto pieces = scene->FindObjectsOfType<game::DestroyableObject>(true);
  EXPECT_EQ(pieces.size(), 60u);
  for (const game::DestroyableObject* piece : pieces) {
    const glm::vec3 p = piece->GetTransform().Position();
    // A sidewalk patch covers its whole block, but the walkway is just the outer band. With a
    // sidewalkWidth of 4, a point 2 from the edge passes and one 10 from every edge fails.
    bool onSidewalk = false;
    for (const auto& g : layout->ground)
      if (g.surface == SurfaceKind::Sidewalk && g.rect.Contains({p.x, p.z}) &&
          !g.rect.Inset(layout->sidewalkWidth).Contains({p.x, p.z}))
        onSidewalk = true;
    EXPECT_TRUE(onSidewalk) << p.x << ", " << p.z;
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(spawn->position.x, spawn->position.z)), 500.0f);
  }
}

TEST(CityBuilderHeadlessTest, BuildsCollidersAndSlotsWithoutMeshes) {
  engine::Runtime::Reset();
  engine::Scene scene("Headless");
  game::CityBuildOptions options;
  // Turns off the drawn tiles but not the colliders, which the ray below still needs.
  options.render = false;
  game::City* city = game::CityBuilder::Build(game::test::ShippedCityLayout(), scene, options);
  ASSERT_NE(city, nullptr);
  EXPECT_TRUE(city->Tiles().empty());
  EXPECT_NE(scene.Find("Slots/Spawn"), nullptr);
  const game::Slot* spawn = city->Layout().FindSlot("Spawn");
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::PhysicsWorld::Of(scene).Raycast(spawn->position + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10));
  EXPECT_EQ(hit.layer, game::Layers::Asphalt);
}

TEST(CityBuilderHeadlessTest, AnEmptyLayoutBuildsNothing) {
  engine::Runtime::Reset();
  engine::Scene scene("Empty");
  // Set up before Build, so that the message about the refused layout is caught.
  testing_support::LogCapture log;
  EXPECT_EQ(game::CityBuilder::Build(std::make_shared<const CityLayout>(), scene), nullptr);
  EXPECT_TRUE(log.Has("[CityBuilder::Build] Empty city layout"));
  EXPECT_TRUE(scene.Objects().empty());
}

TEST(CityLoaderTest, TheGameplaySceneBuildsTheCity) {
  engine::Runtime::Reset();
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  auto& runtime = engine::Runtime::Get();
  // Set before loading, so the scene is already built in headless mode.
  runtime.SetHeadless(true);
  ASSERT_TRUE(runtime.LoadScene("Gameplay"));
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(runtime.ActiveScene().Name(), "Gameplay");
  EXPECT_NE(runtime.ActiveScene().Find("Slots/Spawn"), nullptr);
  EXPECT_NE(runtime.ActiveScene().Find("City"), nullptr);
  engine::Runtime::Reset();
}

}  // namespace
