/*
 * Checks which boxes and points a view volume accepts, for a camera's own frustum and for the one
 * made from the sun's shadow matrix. The tests start from the same camera, two units up and facing
 * +Z, and move boxes or turn the camera around it. Another test covers how a box's bounds follow a
 * rotation and a move, since culling relies on them.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTypes.hpp"
#include "engine/render/ShadowMap.hpp"

namespace {

using engine::Bounds;

engine::CameraView Camera() {
  engine::CameraView camera;
  camera.Position = {0, 2, 0};
  camera.FieldOfView = 60;
  camera.NearClip = 0.5f;
  camera.FarClip = 100;
  return camera;  // looking along +Z
}

TEST(FrustumTest, BoxesAroundTheView) {
  const engine::Frustum f = Camera().GetFrustum(16.0f / 9.0f);
  struct Case {
    const char* what;
    Bounds box;
    bool visible;
  };
  // The far plane is at z = 100: a size 1 box at 102 starts at 101.5 and is out, while a size 2
  // box at 100 spans 99 to 101 and is in. The wide wall spans x from -50 to -10, so its centre
  // lies outside the view but its right end is inside; a test of centres alone would drop it.
  const Case cases[] = {
      {"ahead", Bounds::FromCenterSize({0, 2, 20}, glm::vec3(1)), true},
      {"behind", Bounds::FromCenterSize({0, 2, -5}, glm::vec3(1)), false},
      {"past the far plane", Bounds::FromCenterSize({0, 2, 102}, glm::vec3(1)), false},
      {"straddling the far plane", Bounds::FromCenterSize({0, 2, 100}, glm::vec3(2)), true},
      {"far out to the left", Bounds::FromCenterSize({-60, 2, 20}, glm::vec3(1)), false},
      {"far out to the right", Bounds::FromCenterSize({60, 2, 20}, glm::vec3(1)), false},
      {"wide wall through the view edge", Bounds::FromCenterSize({-30, 2, 20}, {40, 1, 1}), true},
      {"above the view", Bounds::FromCenterSize({0, 40, 20}, glm::vec3(1)), false},
      {"around the camera", Bounds::FromCenterSize({0, 2, 0}, glm::vec3(4)), true},
      {"empty", Bounds{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
}

TEST(FrustumTest, RightIsPlusXAndTurnedCameras) {
  engine::CameraView camera = Camera();
  // A point to the right (+X) lands on the right half of the screen.
  const glm::vec3 p = camera.WorldToScreen({5, 2, 20}, 1280, 720);
  EXPECT_GT(p.x, 640.0f);
  // The point is at the camera's own height, so it lands on the middle row, 720 / 2.
  EXPECT_NEAR(p.y, 360.0f, 1.0f);

  camera.LookAt({10, 2, 0});  // now facing +X
  const engine::Frustum f = camera.GetFrustum(1.0f);
  EXPECT_TRUE(f.Intersects(Bounds::FromCenterSize({10, 2, 0}, glm::vec3(1))));
  EXPECT_FALSE(f.Intersects(Bounds::FromCenterSize({0, 2, 20}, glm::vec3(1))));
}

TEST(FrustumTest, BoundsFollowTransforms) {
  const Bounds unit = Bounds::FromCenterSize(glm::vec3(0), glm::vec3(2));
  // The rotation applies first, about the cube's own centre, and then the move, so the centre
  // lands at x = 10. In the other order the centre would swing around the origin.
  const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {10, 0, 0}), glm::radians(45.0f), {0, 1, 0});
  const Bounds moved = unit.Transformed(m);
  EXPECT_NEAR(moved.Center().x, 10.0f, 1e-4f);
  EXPECT_NEAR(moved.Extents().x, std::sqrt(2.0f), 1e-4f);  // a turned cube's box grows
  EXPECT_NEAR(moved.Extents().y, 1.0f, 1e-4f);
}

TEST(FrustumTest, SunShadowCoversTheNearView) {
  const engine::CameraView camera = Camera();
  const glm::mat4 light = engine::ShadowMap::FitLight(camera, 16.0f / 9.0f, glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f)),
                                                      60.0f, 2048);
  const engine::Frustum f(light);
  // Near ground in view is covered; ground far beyond the shadow distance is not.
  EXPECT_TRUE(f.Contains({0, 0, 10}));
  // About 41 units from the camera, so within the 60 passed to FitLight; the point at 400 is past
  // that and past the far clip of 100 as well.
  EXPECT_TRUE(f.Contains({10, 0, 40}));
  EXPECT_FALSE(f.Contains({0, 0, 400}));
}

}  // namespace
