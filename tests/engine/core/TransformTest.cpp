/*
 * Builds a chain of three objects and compares the Transform's point and vector functions with the
 * leaf's world matrix, then checks that the inverse functions lead back to the input. The runtime
 * is reset before and after because the objects live in its shared active scene.
 */
#include "engine/core/Transform.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace engine {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Points and vectors through a three-level chain agree with the 4x4 matrices.
TEST(TransformTest, PointsAndVectorsThroughAChainMatchTheMatrices) {
  Runtime::Reset();
  Scene& scene = Runtime::Get().ActiveScene();
  GameObject* root = scene.CreateObject("Root");
  GameObject* middle = scene.CreateObject("Middle", &root->GetTransform());
  GameObject* leaf = scene.CreateObject("Leaf", &middle->GetTransform());
  root->GetTransform().SetLocalPosition({10, -2, 5});
  root->GetTransform().SetLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(0.3f, 1, 0.2f))));
  root->GetTransform().SetLocalScale({2, 2, 2});
  middle->GetTransform().SetLocalPosition({1, 0.5f, -3});
  middle->GetTransform().SetLocalRotation(glm::angleAxis(-1.2f, glm::vec3(1, 0, 0)));
  leaf->GetTransform().SetLocalPosition({0.2f, 0.3f, 0.4f});
  // Only the leaf scales unevenly. Uneven scale above a rotated child could bring shear into the
  // chain.
  leaf->GetTransform().SetLocalScale({1, 0.5f, 1.5f});
  const Transform& t = leaf->GetTransform();
  const glm::mat4 m = t.LocalToWorldMatrix();
  for (const glm::vec3 p : {glm::vec3(0), glm::vec3(1, -2, 3), glm::vec3(-0.5f, 4, 0.25f)}) {
    ExpectNear(t.TransformPoint(p), glm::vec3(m * glm::vec4(p, 1)));
    // w = 0 drops the translation; w = 1 in the line above keeps it.
    ExpectNear(t.TransformVector(p), glm::vec3(m * glm::vec4(p, 0)));
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
    ExpectNear(t.InverseTransformVector(t.TransformVector(p)), p);
  }
  // glm stores columns, so m[3] is the translation.
  ExpectNear(t.Position(), glm::vec3(m[3]));
  Runtime::Reset();
}

}  // namespace
}  // namespace engine
