#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.hpp"
#include "engine/render/RenderQuality.hpp"
#include "engine/render/SurfacePrograms.hpp"
#include "tests/engine/render/GlTestContext.hpp"

namespace {

using engine::Color;

float Luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class RendererScreenshotTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 240;

  void SetUp() override {
    STREETLINE_NEEDS(gl.Open(kWidth, kHeight), "an OpenGL 3.3 context");
    camera.Position = {0, 3.5f, -9};
    camera.LookAt({0, 0.8f, 0});
    camera.FarClip = 500;
    // Sun from the camera's right and a little in front, so the lit faces show
    // and the shadow falls to the left, clear of the box.
    gl.renderer.Environment().SunDirection = glm::normalize(glm::vec3(-0.5f, -0.8f, 0.3f));
  }

  engine::Image DrawBoxScene() {
    auto ground = engine::MeshFactory::Plane(200, 200);
    auto box = engine::MeshFactory::Box({2, 2, 2});
    groundMaterial = engine::Material::Colored(Color(0.55f, 0.6f, 0.5f));
    boxMaterial = engine::Material::Colored(Color(0.85f, 0.15f, 0.1f));
    auto& r = gl.renderer;
    r.BeginFrame();
    r.Submit(*ground, *groundMaterial, glm::mat4(1.0f));
    r.Submit(*box, *boxMaterial, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));
    r.RenderCamera(camera);
    r.EndFrame();
    engine::Image image = r.ReadPixels();
    gl.window->SwapBuffers();
    return image;
  }

  Color At(const engine::Image& image, const glm::vec3& world) {
    const glm::vec3 p = camera.WorldToScreen(world, kWidth, kHeight);
    return image.Average(int(p.x) - 2, int(p.y) - 2, 5, 5);
  }

  engine::test::GlTestContext gl;
  engine::CameraView camera;
  std::shared_ptr<engine::Material> groundMaterial, boxMaterial;
};

TEST_F(RendererScreenshotTest, SkyGroundLitBoxAndItsShadow) {
  const engine::Image image = DrawBoxScene();
  ASSERT_EQ(image.Width(), kWidth);
  if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/box_scene.png");

  // Sky: bluish at the top.
  const Color sky = image.Average(0, 0, kWidth, 8);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(sky.b, 0.5f);
  // Ground at the bottom: the ground's green-grey, not the sky.
  const Color ground = image.Average(0, kHeight - 8, kWidth, 8);
  EXPECT_GT(ground.g, ground.b);
  // The box near the centre: red.
  const Color box = At(image, {0, 1.2f, -1.0f});
  EXPECT_GT(box.r, 0.4f);
  EXPECT_GT(box.r, box.g * 2.0f);
  // The ground beside the box away from the sun lies in its shadow, clearly
  // darker than open ground.
  const Color shadow = At(image, {-1.8f, 0, 0.3f});
  const Color lit = At(image, {3.0f, 0, -2.0f});
  EXPECT_LT(Luma(shadow), Luma(lit) * 0.8f) << "shadow " << Luma(shadow) << " lit " << Luma(lit);
}

TEST_F(RendererScreenshotTest, ScreenshotWritesTheFrameAsPng) {
  DrawBoxScene();
  const auto path = std::filesystem::temp_directory_path() / "streetline_screenshot_test.png";
  // Read back before the swap: draw again so the back buffer holds the frame.
  auto ground = engine::MeshFactory::Plane(200, 200);
  auto material = engine::Material::Colored(Color(0.55f, 0.6f, 0.5f));
  gl.renderer.BeginFrame();
  gl.renderer.Submit(*ground, *material, glm::mat4(1.0f));
  gl.renderer.RenderCamera(camera);
  ASSERT_TRUE(gl.renderer.Screenshot(path.string()));
  engine::Image loaded;
  ASSERT_TRUE(engine::Image::LoadPng(path.string(), loaded));
  EXPECT_EQ(loaded.Width(), kWidth);
  EXPECT_EQ(loaded.Height(), kHeight);
  // Rows come out top first: sky on the first row, ground on the last.
  EXPECT_GT(loaded.GetPixel(kWidth / 2, 0).b, loaded.GetPixel(kWidth / 2, kHeight - 1).b);
  std::filesystem::remove(path);
}

TEST_F(RendererScreenshotTest, ReducedRenderScaleStillFillsTheWindow) {
  engine::RenderQuality quality = engine::RenderQuality::ForLevel(0);
  quality.RenderScale = 0.5f;
  gl.renderer.SetQuality(quality);
  const engine::Image image = DrawBoxScene();
  ASSERT_EQ(image.Width(), kWidth);
  ASSERT_EQ(image.Height(), kHeight);
  // Sky over the whole top, ground over the whole bottom, the box where it stands.
  for (int x : {4, kWidth / 2, kWidth - 8}) {
    EXPECT_GT(image.Average(x, 0, 4, 4).b, 0.5f) << "x " << x;
    EXPECT_GT(image.Average(x, kHeight - 6, 4, 4).g, image.Average(x, kHeight - 6, 4, 4).b) << "x " << x;
  }
  const Color box = At(image, {0, 1.2f, -1.0f});
  EXPECT_GT(box.r, box.g * 2.0f);
}

// A white unlit square turned 30 degrees on black: without smoothing its rim
// is all-or-nothing pixels; smoothing blends a band of them.
int BlendedRimPixels(engine::test::GlTestContext& gl, bool smooth, float renderScale = 1.0f) {
  engine::RenderQuality quality;
  quality.RenderScale = renderScale;
  quality.PostAntialiasing = smooth;
  gl.renderer.SetQuality(quality);
  engine::CameraView camera;
  camera.Position = {0, 0, -10};
  camera.Clear = engine::CameraClear::SolidColor;
  camera.Background = Color::Black();
  auto square = engine::MeshFactory::Box({4, 4, 0.1f});
  auto white = engine::Material::Colored(Color::White());
  white->Mode = engine::Shading::Unlit;
  gl.renderer.Environment().Fog = engine::FogMode::None;
  gl.renderer.BeginFrame();
  gl.renderer.Submit(*square, *white, glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0, 0, 1)));
  gl.renderer.RenderCamera(camera);
  gl.renderer.EndFrame();
  const engine::Image image = gl.renderer.ReadPixels();
  gl.window->SwapBuffers();
  int blended = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const float l = Luma(image.GetPixel(x, y));
      if (l > 0.1f && l < 0.9f) ++blended;
    }
  return blended;
}

TEST_F(RendererScreenshotTest, EdgeSmoothingBlendsHardEdges) {
  const int hard = BlendedRimPixels(gl, false);
  const int smooth = BlendedRimPixels(gl, true);
  // The square's rim is about 4 * 90 pixels long at this distance.
  EXPECT_LT(hard, 20);
  EXPECT_GT(smooth, 150) << "hard " << hard;
}

TEST_F(RendererScreenshotTest, EdgeSmoothingStillWorksOnAReducedView) {
  // Smoothing still runs when the view is upscaled: its band is wider than the upscale's own blur.
  const int upscaled = BlendedRimPixels(gl, false, 0.5f);
  const int smooth = BlendedRimPixels(gl, true, 0.5f);
  EXPECT_GT(smooth, upscaled + 100) << "upscaled " << upscaled;
}

TEST_F(RendererScreenshotTest, ContactShadowDarkensOnlyTheGroundUnderIt) {
  auto ground = engine::MeshFactory::Plane(200, 200);
  auto patch = engine::MeshFactory::Plane(2, 4);
  auto groundMaterial = engine::Material::Colored(Color(0.6f, 0.6f, 0.6f));
  auto shadow = engine::Material::ContactShadowOf(0.7f);
  gl.renderer.Environment().Shadows = false;
  auto& r = gl.renderer;
  r.BeginFrame();
  r.Submit(*ground, *groundMaterial, glm::mat4(1.0f));
  r.Submit(*patch, *shadow, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.02f, 0)));
  r.RenderCamera(camera);
  r.EndFrame();
  const engine::Image image = r.ReadPixels();
  gl.window->SwapBuffers();
  if (const char* dir = std::getenv("STREETLINE_SCREENSHOT_DIR")) image.SavePng(std::string(dir) + "/contact_shadow.png");
  const float open = Luma(At(image, {3.0f, 0, 0}));
  EXPECT_LT(Luma(At(image, {0, 0, 0})), open * 0.5f);
  EXPECT_NEAR(Luma(At(image, {0, 0, 2.6f})), open, 0.03f) << "beyond its rim the ground is untouched";
}

TEST_F(RendererScreenshotTest, LevelsWithoutEffectsDrawNoParticlesOrTrails) {
  auto quad = engine::MeshFactory::Box({1, 1, 1});
  auto smoke = engine::Material::Colored(Color(0.8f, 0.8f, 0.8f, 0.5f));
  smoke->Mode = engine::Shading::Billboard;
  smoke->Blend = engine::BlendMode::Transparent;
  auto trail = engine::Material::Colored(Color::Black());
  trail->Mode = engine::Shading::Ribbon;
  for (const bool effects : {true, false}) {
    engine::RenderQuality quality;
    quality.Effects = effects;
    gl.renderer.SetQuality(quality);
    gl.renderer.BeginFrame();
    gl.renderer.Submit(*quad, *smoke, glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0)));
    gl.renderer.Submit(*quad, *trail, glm::translate(glm::mat4(1.0f), glm::vec3(1, 1, 0)));
    gl.renderer.RenderCamera(camera);
    gl.renderer.EndFrame();
    EXPECT_EQ(gl.renderer.Stats().DrawCalls, effects ? 2 : 0) << "effects " << effects;
  }
}

TEST_F(RendererScreenshotTest, APointLightBrightensOnlyWhatItReaches) {
  auto ground = engine::MeshFactory::Plane(200, 200);
  auto near = engine::MeshFactory::Box({1, 1, 1});
  auto far = engine::MeshFactory::Box({1, 1, 1});
  auto grey = engine::Material::Colored(Color(0.5f, 0.5f, 0.5f));
  gl.renderer.Environment().Shadows = false;
  auto draw = [&](bool lit) {
    auto& r = gl.renderer;
    r.BeginFrame();
    r.Submit(*ground, *grey, glm::mat4(1.0f));
    r.Submit(*near, *grey, glm::translate(glm::mat4(1.0f), glm::vec3(-2, 0.5f, 0)));
    r.Submit(*far, *grey, glm::translate(glm::mat4(1.0f), glm::vec3(3, 0.5f, 0)));
    if (lit) {
      engine::LightData light;
      light.Position = {-2, 0.5f, -1.5f};
      light.LightColor = Color(1.0f, 0.2f, 0.2f);
      light.Intensity = 3.0f;
      light.Range = 3.0f;
      r.SubmitLight(light);
    }
    r.RenderCamera(camera);
    r.EndFrame();
    engine::Image image = r.ReadPixels();
    gl.window->SwapBuffers();
    return image;
  };
  const engine::Image dark = draw(false), lit = draw(true);
  const glm::vec3 nearFace{-2, 0.5f, -0.5f}, farFace{3, 0.5f, -0.5f};
  EXPECT_GT(At(lit, nearFace).r, At(dark, nearFace).r + 0.15f) << "the face the light reaches turns red";
  EXPECT_NEAR(At(lit, farFace).r, At(dark, farFace).r, 0.01f) << "out of its range nothing changes";
}

// An n x n grid facing the camera with a colour and a tilted normal per
// vertex; submesh 0 holds its upper rows, submesh 1 its lower ones.
std::shared_ptr<engine::Mesh> BumpyGrid(int n) {
  auto mesh = std::make_shared<engine::Mesh>();
  auto& v = mesh->EditVertices();
  auto& normals = mesh->EditNormals();
  auto& colors = mesh->EditColors();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = float(x) / float(n - 1), w = float(y) / float(n - 1);
      v.push_back({(u - 0.5f) * 6.0f, (0.5f - w) * 6.0f, 0.0f});
      normals.push_back(glm::normalize(glm::vec3(std::sin(u * 9.0f) * 0.6f, std::cos(w * 7.0f) * 0.6f, -1.0f)));
      colors.push_back(Color(0.2f + 0.7f * u, 0.9f - 0.6f * w, 0.35f));
    }
  auto& idx = mesh->EditIndices();
  std::vector<engine::Submesh> halves;
  for (int y = 0; y + 1 < n; ++y) {
    if (y == (n - 1) / 2) halves.push_back({0, static_cast<std::uint32_t>(idx.size())});
    for (int x = 0; x + 1 < n; ++x) {
      const auto a = static_cast<std::uint32_t>(y * n + x), b = a + 1, c = a + n, d = a + n + 1;
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  }
  const auto upper = halves.front().Count;
  halves.push_back({upper, static_cast<std::uint32_t>(idx.size()) - upper});
  mesh->SetSubmeshes(halves);
  return mesh;
}

// Meshes that stand still reach the GPU packed (normals in 10 bits, colours in
// bytes, 16-bit indices when they fit); they must look like the same mesh sent as floats.
TEST_F(RendererScreenshotTest, PackedMeshesLookLikeTheirFloatCopies) {
  camera = {};
  camera.Position = {0, 0, -8};
  camera.Clear = engine::CameraClear::SolidColor;
  camera.Background = Color::Black();
  gl.renderer.Environment().Fog = engine::FogMode::None;
  gl.renderer.Environment().Shadows = false;
  gl.renderer.Environment().SunDirection = glm::normalize(glm::vec3(0.3f, -0.4f, 0.8f));
  auto material = engine::Material::Colored(Color::White());
  material->DoubleSided = true;
  auto draw = [&](const engine::Mesh& mesh) {
    gl.renderer.BeginFrame();
    gl.renderer.Submit(mesh, *material, glm::mat4(1.0f), 1);  // the lower half only
    gl.renderer.RenderCamera(camera);
    gl.renderer.EndFrame();
    engine::Image image = gl.renderer.ReadPixels();
    gl.window->SwapBuffers();
    return image;
  };
  for (const int n : {24, 260}) {  // 576 vertices, and past 65536
    const auto packed = BumpyGrid(n);
    engine::Mesh floats(*packed);
    floats.SetDynamic(true);
    const engine::Image a = draw(*packed), b = draw(floats);
    EXPECT_LT(Luma(At(a, {0, 1.5f, 0})), 0.02f) << n << ": the upper half is not drawn";
    EXPECT_GT(Luma(At(a, {0, -1.5f, 0})), 0.2f) << n << ": the lower half is";
    double sum = 0;
    float most = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
        for (const float d : {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) {
          sum += d;
          most = std::max(most, d);
        }
      }
    EXPECT_LT(sum / (kWidth * kHeight * 3), 0.5 / 255) << n << " vertices a side";
    EXPECT_LE(most, 4.0f / 255) << n << " vertices a side";
  }
}

// Each feature set a material can ask for builds its own program: every one
// of them must compile, not only the ones the other tests happen to draw.
TEST_F(RendererScreenshotTest, EverySurfaceVariantCompiles) {
  using engine::Shading;
  engine::SurfacePrograms programs;
  for (const Shading mode : {Shading::Lit, Shading::Unlit, Shading::Billboard, Shading::Ribbon, Shading::ContactShadow})
    for (const float smoothness : {0.0f, 0.3f, 0.9f})
      for (const bool soft : {false, true})
        for (const bool shadows : {false, true})
          for (const auto fog : {engine::FogMode::None, engine::FogMode::Linear, engine::FogMode::Exponential,
                                 engine::FogMode::ExponentialSquared}) {
            engine::Material material;
            material.Mode = mode;
            material.Smoothness = smoothness;
            material.SoftParticle = soft;
            const auto variant = engine::SurfaceVariant::For(material, shadows, fog);
            EXPECT_NE(programs.Get(variant), nullptr) << variant.Defines();
          }
}

}  // namespace
