/*
 * Exercises a scene's render side through real game objects: cameras decide what is visible,
 * particles and trails advance with each frame, and static boxes are merged into batches. The
 * fixture starts each test headless on a fresh runtime, so visibility and effects need no window.
 * The drawing tests open a GL context, turn headless off and hand their renderer to the render
 * world before running a frame, then read pixels back. They must reset the runtime while that
 * context still exists.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

using engine::Color;

class RenderWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
  }
  // Runs after the test body, when a context local to it is already gone. The drawing tests
  // therefore reset the runtime themselves first; this reset covers the headless ones, and the
  // renderer pointer is cleared so that none carries over to the next test.
  void TearDown() override {
    engine::Runtime::Reset();
    engine::RenderWorld::SetRenderer(nullptr);
  }
  engine::Scene& scene() { return engine::Runtime::Get().ActiveScene(); }

  engine::Camera* AddCamera(glm::vec3 at) {
    auto* object = scene().CreateObject("Camera");
    object->GetTransform().SetPosition(at);
    return object->AddComponent<engine::Camera>();
  }
  // The box is 2 units a side, so at y = 1 it stands on y = 0 and its face towards a camera at
  // negative z lies 1 unit in front of its centre.
  engine::MeshRenderer* AddBox(glm::vec3 at, Color color, bool isStatic = false) {
    auto* object = scene().CreateObject("Box");
    object->GetTransform().SetPosition(at);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetStatic(isStatic);
    renderer->SetMesh(engine::MeshFactory::Box(glm::vec3(2)));
    renderer->SetMaterial(engine::Material::Colored(color));
    return renderer;
  }
};

// No frame is run here: each answer must follow the latest positions and active flags as soon as
// it is asked for.
TEST_F(RenderWorldTest, VisibilityFollowsCamerasHeadless) {
  auto* box = AddBox({0, 1, 0}, Color::White());
  EXPECT_FALSE(box->IsVisible());  // no camera yet
  auto* camera = AddCamera({0, 2, -10});  // looks along +Z
  EXPECT_TRUE(box->IsVisible());
  box->GetGameObject()->GetTransform().SetPosition({0, 1, -30});  // behind the camera
  EXPECT_FALSE(box->IsVisible());
  box->GetGameObject()->GetTransform().SetPosition({0, 1, 5});
  camera->GetGameObject()->SetActive(false);
  EXPECT_FALSE(box->IsVisible());
  camera->GetGameObject()->SetActive(true);
  EXPECT_TRUE(engine::RenderWorld::Of(scene()).IsVisibleToAnyCamera(box->WorldBounds()));
  EXPECT_EQ(engine::RenderWorld::Of(scene()).MainCamera(), camera);
}

TEST_F(RenderWorldTest, ParticlesAndTrailsRunEachFrame) {
  auto* emitter = scene().CreateObject("Smoke")->AddComponent<engine::ParticleSystem>();
  emitter->EmissionRate = 100;
  emitter->StartLifetime = 0.5f;
  emitter->Looping = false;
  emitter->Duration = 0.2f;
  auto* trailObject = scene().CreateObject("Trail");
  auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
  trail->Time = 0.3f;

  // Twelve frames make 0.2 s, the emitter's whole duration, so about 100 * 0.2 = 20 particles are
  // out and none has reached its 0.5 s lifetime. The trail keeps points for 0.3 s, so one from
  // each frame is still there.
  for (int i = 0; i < 12; ++i) {
    trailObject->GetTransform().SetPosition({0, 0, float(i)});
    engine::Runtime::Get().Frame(1.0 / 60.0);
  }
  EXPECT_GT(emitter->ParticleCount(), 10u);
  EXPECT_LE(emitter->ParticleCount(), 50u);
  EXPECT_GE(trail->PointCount(), 12u);
  // Not looping: emission ends after its duration and the last particles die out.
  for (int i = 0; i < 60; ++i) engine::Runtime::Get().Frame(1.0 / 60.0);
  EXPECT_FALSE(emitter->IsAlive());
  EXPECT_LE(trail->PointCount(), 1u);  // a still object leaves no streak once the old points age out
}

TEST_F(RenderWorldTest, PlacedParticlesAndFlatTrails) {
  auto* emitter = scene().CreateObject("Smoke")->AddComponent<engine::ParticleSystem>();
  // With automatic play off, the counts below come from the Emit calls alone.
  emitter->PlayOnAwake = false;
  emitter->MaxParticles = 2;
  engine::ParticleSystem::EmitParams puff;
  puff.Position = {3, 0, 4};
  puff.Velocity = {0, 1, 0};
  puff.StartLifetime = 0.1f;
  emitter->Emit(puff);
  puff.StartLifetime = 0;  // a zero lifetime still shows for one frame
  emitter->Emit(puff);
  emitter->Emit(puff);  // past MaxParticles: dropped
  EXPECT_EQ(emitter->ParticleCount(), 2u);
  // One frame ends the zero-lifetime particle, while the other has used about 0.017 of its 0.1 s.
  // Ten more frames bring the total to about 0.18 s and end that one too.
  engine::Runtime::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(emitter->ParticleCount(), 1u);
  for (int i = 0; i < 10; ++i) engine::Runtime::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(emitter->ParticleCount(), 0u);

  // A skid mark lies on the road: every vertex at the trail's height, half a width either side.
  auto* object = scene().CreateObject("Skid");
  auto* trail = object->AddComponent<engine::TrailRenderer>();
  trail->FlatOnGround = true;
  // Equal widths at both ends keep the strip from tapering. The object moves along Z, so its sides
  // lie at x = -0.2 and 0.2 over the whole length.
  trail->StartWidth = trail->EndWidth = 0.4f;
  for (int i = 0; i < 6; ++i) {
    object->GetTransform().SetPosition({0, 0.05f, float(i)});
    engine::Runtime::Get().Frame(1.0 / 60.0);
  }
  trail->BuildStrip();
  const auto& vertices = trail->StripMesh().Vertices();
  // An empty strip would let the loop below pass without checking anything.
  ASSERT_GE(vertices.size(), 4u);
  for (const glm::vec3& v : vertices) {
    EXPECT_NEAR(v.y, 0.05f, 1e-5f);
    EXPECT_NEAR(std::abs(v.x), 0.2f, 1e-4f);
  }
}

TEST_F(RenderWorldTest, DrawsTheSceneFromItsCameraWithStaticBatches) {
  // Local to the test, so it is destroyed when the body ends, before TearDown runs.
  engine::test::GlTestContext gl;
  STREETLINE_NEEDS(gl.Open(320, 240), "an OpenGL 3.3 context");
  engine::Runtime::Get().SetHeadless(false);
  engine::RenderWorld::SetRenderer(&gl.renderer);

  auto* ground = scene().CreateObject("Ground")->AddComponent<engine::MeshRenderer>();
  ground->SetStatic(true);
  ground->SetMesh(engine::MeshFactory::Plane(100, 100));
  ground->SetMaterial(engine::Material::Colored(Color(0.5f, 0.55f, 0.5f)));
  AddBox({-3, 1, 0}, Color(0.1f, 0.3f, 0.9f), true);  // static blue
  auto* red = AddBox({3, 1, 0}, Color(0.9f, 0.15f, 0.1f));  // moving red
  auto* sun = scene().CreateObject("Sun")->AddComponent<engine::Light>();
  sun->Kind = engine::LightKind::Directional;
  sun->GetGameObject()->GetTransform().SetEulerAngles({50, -30, 0});
  auto* camera = AddCamera({0, 3, -10});
  camera->GetGameObject()->GetTransform().LookAt({0, 1, 0});

  engine::Runtime::Get().Frame(1.0 / 60.0);
  const engine::Image image = gl.renderer.ReadPixels();
  if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/world.png");
  // Projects a world point and averages the 5 by 5 pixels centred on it, so one odd pixel cannot
  // decide a check. The size passed must match the window opened above.
  auto at = [&](glm::vec3 p) {
    const glm::vec3 s = camera->WorldToScreenPoint(p, 320, 240);
    return image.Average(int(s.x) - 2, int(s.y) - 2, 5, 5);
  };
  // Both points lie on the boxes' front faces at z = -1. The checks compare channels by ratio,
  // because light and shade change the exact colours.
  const Color blue = at({-3, 1, -1}), redSeen = at({3, 1, -1});
  EXPECT_GT(blue.b, blue.r * 1.5f);
  EXPECT_GT(redSeen.r, redSeen.b * 1.5f);
  EXPECT_LE(gl.renderer.Stats().DrawCalls, 3);  // the static ground and box share one batch

  // Switching the moving box off removes it from the next frame.
  red->GetGameObject()->SetActive(false);
  engine::Runtime::Get().Frame(1.0 / 60.0);
  // Reads a new image, as the helper above still looks at the first frame. With the box gone the
  // same spot shows what stood behind it, so its red must fall below 80%.
  const Color after = [&] {
    const engine::Image next = gl.renderer.ReadPixels();
    const glm::vec3 s = camera->WorldToScreenPoint({3, 1, -1}, 320, 240);
    return next.Average(int(s.x) - 2, int(s.y) - 2, 5, 5);
  }();
  EXPECT_LT(after.r, redSeen.r * 0.8f);
  engine::Runtime::Reset();  // scene objects go before the context
}

TEST_F(RenderWorldTest, StaticBatchesKeepNoCpuCopyAndComeBackWithANewContext) {
  // Draws a frame and samples the box's front face. The context is a parameter because the test
  // replaces it halfway and compares the same spot under both.
  auto blueAt = [&](engine::test::GlTestContext& gl, engine::Camera* camera) {
    engine::Runtime::Get().Frame(1.0 / 60.0);
    const engine::Image image = gl.renderer.ReadPixels();
    const glm::vec3 s = camera->WorldToScreenPoint({0, 1, -1}, 320, 240);
    return image.Average(int(s.x) - 2, int(s.y) - 2, 5, 5);
  };
  auto gl = std::make_unique<engine::test::GlTestContext>();
  STREETLINE_NEEDS(gl->Open(320, 240), "an OpenGL 3.3 context");
  engine::Runtime::Get().SetHeadless(false);
  engine::RenderWorld::SetRenderer(&gl->renderer);
  engine::MeshRenderer* box = AddBox({0, 1, 0}, Color(0.1f, 0.3f, 0.9f), true);
  // Taken before the first frame, so that a merge which emptied the source mesh would be noticed
  // afterwards.
  const std::size_t sourceVertices = box->GetMesh()->Vertices().size();
  auto* camera = AddCamera({0, 3, -10});
  camera->GetGameObject()->GetTransform().LookAt({0, 1, 0});

  const Color first = blueAt(*gl, camera);
  EXPECT_GT(first.b, first.r * 1.5f);
  EXPECT_EQ(box->GetMesh()->Vertices().size(), sourceVertices);  // the renderer's own mesh is untouched

  // A merged mesh drawn from its GPU copy alone still has its bounds and range.
  engine::Mesh merged;
  merged.Append(*box->GetMesh(), glm::mat4(1.0f), Color::White(), 0);
  // Count and bounds are noted first, since the upload empties the arrays they could be worked out
  // from.
  const std::size_t indexCount = merged.Indices().size();
  const engine::Bounds bounds = merged.GetBounds();
  ASSERT_TRUE(merged.UploadAndFreeArrays());
  EXPECT_TRUE(merged.Vertices().empty());
  EXPECT_TRUE(merged.Indices().empty());
  EXPECT_EQ(merged.GetSubmesh(0).Count, indexCount);
  EXPECT_EQ(merged.GetBounds().Max, bounds.Max);
  EXPECT_TRUE(merged.Bind());

  // The context goes away and another comes: the batches are merged again from the renderers.
  engine::RenderWorld::SetRenderer(nullptr);
  gl.reset();
  // With its arrays freed and its GPU copy lost along with the context, this mesh has nothing left
  // to upload, so Bind must refuse and the owner has to fill it again.
  EXPECT_TRUE(merged.NeedsRebuild());
  EXPECT_FALSE(merged.Bind());
  gl = std::make_unique<engine::test::GlTestContext>();
  // A failure here is an error rather than a missing feature, as this machine has already opened
  // one context.
  ASSERT_TRUE(gl->Open(320, 240));
  engine::RenderWorld::SetRenderer(&gl->renderer);
  // Box and camera are the same objects as before, so a blue pixel means the batch was merged
  // again from the mesh the box had kept.
  const Color again = blueAt(*gl, camera);
  EXPECT_GT(again.b, again.r * 1.5f);
  engine::Runtime::Reset();  // scene objects go before the context
}

}  // namespace
