// Which meshes need inner-edge data. What is driven over keeps it (wheels and
// bodies slide over the ground's inner edges: PhysicsWorldTest, PhysicsStepTest).
// Walls are only scraped along: a car-sized box scraping a wall's face (its one
// inner edge is the face's diagonal) or a barrier of flush pieces (the seams join
// separate boxes, which edge data does not join) moves the same either way.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "engine/physics/CookedMesh.hpp"
#include "tests/engine/physics/PhysicsTestScene.hpp"

namespace engine {
namespace {

// Boxes from `lo` to `hi`, as the city's soups hold them: twelve triangles each.
ShapeDesc BoxSoup(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes, bool smoothEdges) {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  static constexpr std::uint32_t kFaces[] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                             2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
  for (const auto& [lo, hi] : boxes) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int k = 0; k < 8; ++k) vertices.push_back({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
    for (std::uint32_t index : kFaces) indices.push_back(base + index);
  }
  ShapeDesc d;
  d.type = ShapeType::TriangleMesh;
  d.mesh = MakeCollisionMesh(std::move(vertices), std::move(indices));
  d.smoothEdges = smoothEdges;
  return d;
}

// A barrier of 6 m pieces end to end, its face at x = 0.
ShapeDesc Barrier(bool smoothEdges) {
  std::vector<std::pair<glm::vec3, glm::vec3>> pieces;
  for (int k = 0; k < 32; ++k) pieces.push_back({{0.0f, -0.1f, -100.0f + 6.0f * k}, {0.5f, 1.2f, -94.0f + 6.0f * k}});
  return BoxSoup(pieces, smoothEdges);
}

// One long wall, its face at x = 0: two triangles whose diagonal the car slides over.
ShapeDesc LongWall(bool smoothEdges) { return BoxSoup({{{0.0f, -0.2f, -100.0f}, {10.0f, 9.0f, 100.0f}}}, smoothEdges); }

struct Scrape {
  float speedKept;  // forward speed at the end over the speed at first touch
  float kick;       // largest speed away from the wall, once the first touch has settled (m/s)
};

Scrape ScrapeAlong(const ShapeDesc& wall) {
  PhysicsWorld world;
  ShapeDesc ground = test::GroundMesh(400.0f, 80);
  ground.friction = 0.0f;  // only the wall slows it
  world.CreateBody(BodyType::Static)->AddShape(ground);
  world.CreateBody(BodyType::Static)->AddShape(wall);
  PhysicsBody* car = test::AddBox(world, BodyType::Dynamic, {-1.5f, 0.72f, -90.0f}, {1.8f, 1.4f, 4.5f}, 1200.0f);
  // Held upright and straight, as its wheels and driver would: only the contacts move it.
  car->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                      RigidbodyConstraints::FreezeRotationZ);
  test::Step(world, 10);
  car->SetVelocity({0.5f, 0.0f, 25.0f});  // drifting into the wall at speed
  Scrape s{0.0f, 0.0f};
  float touchSpeed = 0.0f;
  int touchStep = 0;
  for (int i = 0; i < 150; ++i) {
    car->AddForce({2000.0f, 0.0f, 0.0f});  // held against it, as a steering car would be
    test::Step(world, 1);
    const glm::vec3 v = car->Velocity();
    if (touchSpeed == 0.0f && car->Position().x > -0.95f) touchSpeed = v.z, touchStep = i;
    if (touchSpeed == 0.0f || i < touchStep + 25) continue;
    s.kick = std::max(s.kick, -v.x);
  }
  s.speedKept = touchSpeed > 0.0f ? car->Velocity().z / touchSpeed : 0.0f;
  return s;
}

TEST(MeshEdgeSmoothingTest, WallsScrapeSmoothlyWithoutEdgeData) {
  const struct {
    const char* what;
    ShapeDesc (*make)(bool);
  } walls[] = {{"long wall", LongWall}, {"barrier", Barrier}};
  for (const auto& wall : walls) {
    const Scrape with = ScrapeAlong(wall.make(true));
    const Scrape without = ScrapeAlong(wall.make(false));
    std::printf("%s: speed kept %.3f / %.3f, kick %.3f / %.3f m/s (without / with edge data)\n", wall.what,
                without.speedKept, with.speedKept, without.kick, with.kick);
    // The city's walls have none: the car slides on, never worse off than with it (with it, a
    // flat wall's face diagonal can stop the car dead).
    EXPECT_GT(without.speedKept, 0.85f) << wall.what;
    EXPECT_LT(without.kick, 1.0f) << wall.what;
    EXPECT_GT(without.speedKept, with.speedKept - 0.03f) << wall.what;
  }
}

TEST(MeshEdgeSmoothingTest, CookedMeshIsSharedAndRejectsBadTriangles) {
  const ShapeDesc d = Barrier(true);
  const auto cooked = CookedMesh::Cook(d.mesh, glm::vec3(1.0f));
  ASSERT_TRUE(cooked);
  EXPECT_TRUE(cooked->SmoothsEdges());
  EXPECT_TRUE(cooked->Matches(d.mesh.get(), glm::vec3(1.0f), true));
  EXPECT_FALSE(cooked->Matches(d.mesh.get(), glm::vec3(2.0f), true));
  EXPECT_FALSE(cooked->Matches(d.mesh.get(), glm::vec3(1.0f), false));
  EXPECT_FALSE(CookedMesh::Cook(d.mesh, glm::vec3(1.0f), false)->SmoothsEdges());

  // Two bodies built from one cooked mesh share its tree and keep it alive.
  ShapeDesc shared = d;
  shared.cooked = cooked;
  PhysicsWorld world;
  PhysicsBody* a = world.CreateBody(BodyType::Static);
  PhysicsBody* b = world.CreateBody(BodyType::Static);
  const long users = cooked.use_count();
  EXPECT_NE(a->AddShape(shared), 0);
  EXPECT_NE(b->AddShape(shared), 0);
  EXPECT_EQ(cooked.use_count(), users + 2);
  b->SetPose({0, 0, 50}, glm::quat(1, 0, 0, 0));
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({-5, 0.5f, 55}, {1, 0, 0}, hit, 10.0f));
  EXPECT_EQ(hit.body, b);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);

  // A cooked mesh of other triangles is not taken for this one.
  ShapeDesc other = test::GroundMesh(10.0f, 2);
  other.cooked = cooked;
  PhysicsBody* ground = world.CreateBody(BodyType::Static);
  EXPECT_NE(ground->AddShape(other), 0);
  EXPECT_EQ(cooked.use_count(), users + 3);  // only `other` holds it

  const struct {
    const char* what;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
  } bad[] = {
      {"no triangles", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {}},
      {"a partial triangle", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
      {"an index past the vertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
      {"no vertices", {}, {0, 1, 2}},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(CookedMesh::Cook(MakeCollisionMesh(c.vertices, c.indices), glm::vec3(1.0f))) << c.what;
    ShapeDesc desc;
    desc.type = ShapeType::TriangleMesh;
    desc.mesh = MakeCollisionMesh(c.vertices, c.indices);
    EXPECT_EQ(world.CreateBody(BodyType::Static)->AddShape(desc), 0) << c.what;
  }
}

}  // namespace
}  // namespace engine
