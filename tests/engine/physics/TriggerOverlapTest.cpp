// The trigger overlap test against Bullet's own contact generation, over random poses:
// wherever Bullet finds a clear penetration or a clear gap, the overlap test agrees.
#include "engine/physics/TriggerOverlap.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace engine {
namespace {

// Closest distance Bullet reports between two shapes (large when it reports none).
struct ClosestDistance : btCollisionWorld::ContactResultCallback {
  btScalar distance = BT_LARGE_FLOAT;
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    distance = std::min(distance, p.getDistance());
    return 0;
  }
};

// A closed 2 x 1 x 3 m block as a triangle surface, like the city's merged building boxes.
struct BlockMesh {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  BlockMesh() {
    for (int i = 0; i < 8; ++i) vertices.insert(vertices.end(), {i & 1 ? 1.0f : -1.0f, i & 2 ? 0.5f : -0.5f, i & 4 ? 1.5f : -1.5f});
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) indices.insert(indices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
    array = std::make_unique<btTriangleIndexVertexArray>(12, indices.data(), 3 * int(sizeof(int)), 8, vertices.data(),
                                                         3 * int(sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
  }
};

struct Sampler {
  std::mt19937 random{12345};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
  btTransform Pose(float spread) {
    btQuaternion turn(btVector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)).normalized(), Uniform(0, SIMD_2_PI));
    return btTransform(turn, btVector3(Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)));
  }
};

// Runs `cases` random poses of `probe` against `target`; counts the clear cases of each kind seen.
void ExpectAgreesWithBullet(btCollisionShape& probe, btCollisionShape& target, float spread, int cases) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btCollisionObject a, b;
  a.setCollisionShape(&probe);
  b.setCollisionShape(&target);
  Sampler sampler;
  int overlaps = 0, gaps = 0;
  for (int i = 0; i < cases; ++i) {
    const btTransform poseA = sampler.Pose(spread), poseB = sampler.Pose(0.5f);
    a.setWorldTransform(poseA);
    b.setWorldTransform(poseB);
    ClosestDistance bullet;
    world.contactPairTest(&a, &b, bullet);
    // Bullet rounds a box's edges and corners by its 4 cm margin in some of its tests (up to
    // 3 cm off the sharp box): only cases clear of that count.
    if (bullet.distance > -0.03f && bullet.distance < 0.03f) continue;
    const bool expected = bullet.distance < 0;
    overlaps += expected;
    gaps += !expected;
    ASSERT_EQ(ShapesOverlap(probe, poseA, target, poseB), expected)
        << "case " << i << ": Bullet's closest distance " << bullet.distance;
  }
  EXPECT_GT(overlaps, cases / 10);
  EXPECT_GT(gaps, cases / 10);
}

TEST(TriggerOverlapTest, AgreesWithBulletForBoxesAndSpheresAgainstBoxesSpheresAndMeshes) {
  btBoxShape box(btVector3(0.8f, 0.3f, 1.6f));
  btBoxShape flat(btVector3(1.4f, 0.6f, 3.0f));
  btSphereShape sphere(0.7f);
  BlockMesh block;
  {
    SCOPED_TRACE("box against box");
    ExpectAgreesWithBullet(box, flat, 3.0f, 2000);
  }
  {
    SCOPED_TRACE("sphere against box");
    ExpectAgreesWithBullet(sphere, flat, 3.0f, 1000);
  }
  {
    SCOPED_TRACE("box against sphere");
    ExpectAgreesWithBullet(box, sphere, 2.0f, 1000);
  }
  {
    SCOPED_TRACE("sphere against sphere");
    ExpectAgreesWithBullet(sphere, sphere, 1.5f, 500);
  }
  // Against a mesh only its surface counts: a box wholly inside the block meets no triangle.
  {
    SCOPED_TRACE("box against mesh");
    ExpectAgreesWithBullet(box, *block.shape, 2.5f, 2000);
  }
  {
    SCOPED_TRACE("sphere against mesh");
    ExpectAgreesWithBullet(sphere, *block.shape, 2.5f, 1000);
  }
}

TEST(TriggerOverlapTest, CompoundChildrenCountWhereTheyStand) {
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btCompoundShape sensor;
  sensor.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 5)), &box);  // 5 m ahead of its body
  btBoxShape wall(btVector3(2, 2, 0.1f));
  const btTransform body = btTransform::getIdentity();
  EXPECT_TRUE(ShapesOverlap(sensor, body, wall, btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 5.5f))));
  EXPECT_FALSE(ShapesOverlap(sensor, body, wall, btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0))));

  BlockMesh block;
  btCapsuleShape capsule(0.5f, 1.0f);
  EXPECT_TRUE(TriggerOverlapHandles(sensor, *block.shape));
  EXPECT_FALSE(TriggerOverlapHandles(*block.shape, *block.shape));  // mesh against mesh: Bullet's way
  EXPECT_FALSE(TriggerOverlapHandles(capsule, box));
}

}  // namespace
}  // namespace engine
