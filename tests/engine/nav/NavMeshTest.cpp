/*
 * Builds navigation meshes from a small synthetic world and checks the paths, nearest points,
 * refusals and saved files that come out of them. Plaza supplies the ground and its block and
 * SmallTiles the tile size, so the expected tile count, vertex count and distances below depend on
 * both. A mesh must be built or loaded before it can answer a query, and a refused Build or Load
 * has to leave it reporting that it is not built.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.hpp"

namespace engine {
namespace {

// A 200 m square of ground split into quads, with a 60 m block in the middle.
NavMeshInput Plaza() {
  NavMeshInput in;
  // 10 cells a side give 11 x 11 = 121 vertices, the count that BadInputIsRefused expects in its
  // error text.
  const int cells = 10;
  const float size = 200.0f, step = size / cells;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) in.vertices.emplace_back(-100.0f + x * step, 0.0f, -100.0f + z * step);
  for (std::uint32_t z = 0; z < cells; ++z)
    for (std::uint32_t x = 0; x < cells; ++x) {
      // A row holds 11 vertices, so the first quad yields triangles 0, 11, 1 and 1, 11, 12. This
      // winding makes both normals point up.
      const std::uint32_t i = z * (cells + 1) + x, row = cells + 1;
      in.indices.insert(in.indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  // The height range from -1 to 20 encloses the ground at y = 0.
  in.blockers.push_back({-30.0f, -30.0f, 30.0f, 30.0f, -1.0f, 20.0f});
  return in;
}

NavMeshSettings SmallTiles() {
  NavMeshSettings s;
  s.tileCells = 32;  // 7 x 7 tiles: paths cross tile borders
  return s;
}

float Length(const std::vector<glm::vec3>& points) {
  float total = 0.0f;
  // Starting at 1 makes an empty or single-point path measure 0.
  for (std::size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
  return total;
}

TEST(NavMeshTest, PathsGoRoundBlockedGroundAcrossTiles) {
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(Plaza(), SmallTiles(), error)) << error;
  EXPECT_EQ(mesh.TileCount(), 48);  // of 7 x 7: the one wholly inside the block holds nothing

  NavPath path;
  ASSERT_TRUE(mesh.FindPath({-80, 0, 0}, {80, 0, 0}, path));
  EXPECT_TRUE(path.complete);
  // The straight line between the ends crosses the block, so a valid path needs at least one bend
  // between them.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::length(path.corners.front() - glm::vec3(-80, 0, 0)), 0.0f, 0.5f);
  EXPECT_NEAR(glm::length(path.corners.back() - glm::vec3(80, 0, 0)), 0.0f, 0.5f);
  // Round the block's corner (30 m out, plus the agent's radius): about 2 x hypot(50, 31).
  EXPECT_GT(Length(path.corners), 170.0f);
  // With bends about 31 m out, the legs are roughly 58 + 62 + 58 = 178 m, while a line straight
  // through the block would be 160 m.
  EXPECT_LT(Length(path.corners), 200.0f);
  for (const glm::vec3& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 30.5f && std::abs(c.z) < 30.5f) << c.x << "," << c.z;
}

TEST(NavMeshTest, NearestPointReachesTheMeshFromFarAwayAndFromInsideABlock) {
  NavMesh mesh;
  std::string error;
  ASSERT_TRUE(mesh.Build(Plaza(), SmallTiles(), error)) << error;
  struct Case {
    glm::vec3 from, expected;
    float tolerance;
  };
  const Case cases[] = {
      {{50, 0.3f, 10}, {50, 0, 10}, 0.01f},     // on the mesh: itself, on the surface
      {{900, 50, 900}, {99, 0, 99}, 1.5f},      // far outside: the nearest corner, short of the agent radius
      {{0, 0, 0}, {0, 0, 31}, 10.0f},           // inside the block: its edge
  };
  for (const Case& k : cases) {
    glm::vec3 got;
    ASSERT_TRUE(mesh.NearestPoint(k.from, got));
    SCOPED_TRACE(testing::Message() << got.x << "," << got.y << "," << got.z);
    // The tolerance also picks the check. The block's centre is equally far from its four sides,
    // so that case accepts a point by any of them, 30 to 33 m out on the larger axis.
    if (k.tolerance < 5.0f) {
      EXPECT_NEAR(got.x, k.expected.x, k.tolerance);
      EXPECT_NEAR(got.z, k.expected.z, k.tolerance);
      EXPECT_NEAR(got.y, k.expected.y, 0.3f);
    } else {
      EXPECT_GE(std::max(std::abs(got.x), std::abs(got.z)), 30.0f);
      EXPECT_LE(std::max(std::abs(got.x), std::abs(got.z)), 33.0f);
    }
  }
}

TEST(NavMeshTest, BadInputIsRefused) {
  NavMeshInput in = Plaza();
  in.indices.push_back(0);
  NavMesh mesh;
  std::string error;
  EXPECT_FALSE(mesh.Build(in, SmallTiles(), error));
  EXPECT_NE(error.find("multiple of 3"), std::string::npos) << error;
  in = Plaza();
  // The input was reset first, so its 600 indices divide by 3 again and the range check is what
  // refuses it.
  in.indices[4] = 100000;
  EXPECT_FALSE(mesh.Build(in, SmallTiles(), error));
  EXPECT_NE(error.find("past the 121 vertices"), std::string::npos) << error;
  EXPECT_FALSE(mesh.IsBuilt());
  glm::vec3 p;
  EXPECT_FALSE(mesh.NearestPoint({0, 0, 0}, p));
}

TEST(NavMeshTest, ASavedMeshLoadsBackOnlyWhenWholeAndFromTheSameContent) {
  const NavMeshInput input = Plaza();
  const NavMeshSettings settings = SmallTiles();
  NavMesh built;
  std::string error;
  ASSERT_TRUE(built.Build(input, settings, error)) << error;
  // The process id keeps test runs at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("navmesh_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "city.nav").string();
  ASSERT_TRUE(built.Save(file, error)) << error;

  NavMesh loaded;
  ASSERT_TRUE(loaded.Load(file, input.Hash(settings), error)) << error;
  NavPath a, b;
  ASSERT_TRUE(built.FindPath({-80, 0, 0}, {80, 0, 0}, a));
  ASSERT_TRUE(loaded.FindPath({-80, 0, 0}, {80, 0, 0}, b));
  // Exact equality, since the loaded mesh must reproduce the built one rather than approximate it.
  EXPECT_EQ(a.corners, b.corners);

  NavMeshInput moved = input;
  moved.blockers[0].maxX = 40.0f;
  EXPECT_FALSE(loaded.Load(file, moved.Hash(settings), error));
  EXPECT_NE(error.find("built from other content"), std::string::npos) << error;
  // The mesh held a good load until now; a refused Load drops it instead of leaving the old one in
  // use.
  EXPECT_FALSE(loaded.IsBuilt());

  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Damage {
    std::string bytes;
    const char* expected;
  };
  std::string flipped = bytes;
  // XOR with a nonzero value is certain to change the byte while the file's length stays the same,
  // so a length check alone cannot notice it.
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5a);
  const Damage cases[] = {
      {bytes.substr(0, bytes.size() / 2), "cut short"},
      {flipped, "damaged"},
      {"SLNX" + bytes.substr(4), "not a navigation mesh file"},
      {bytes + "x", "past its last tile"},
  };
  for (const Damage& d : cases) {
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << d.bytes; }
    EXPECT_FALSE(loaded.Load(file, input.Hash(settings), error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(d.expected), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
