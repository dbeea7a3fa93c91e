#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/GlContext.hpp"
#include "engine/render/SceneTarget.hpp"
#include "engine/render/ShaderProgram.hpp"
#include "engine/render/ShaderSources.hpp"
#include "engine/render/ShadowMap.hpp"

namespace engine {
namespace {

constexpr int kTextureUnit = 0;
constexpr int kShadowUnit = 1;

glm::vec3 Rgb(const Color& c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }
// Colours are display values; lighting runs on their squares (gamma 2).
glm::vec3 Linear(const Color& c, float scale = 1.0f) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b) * scale; }

int ModeOf(Shading s) {
  switch (s) {
    case Shading::Lit: return 0;
    case Shading::Unlit: return 1;
    case Shading::Billboard: return 2;
    case Shading::Ribbon: return 3;
    case Shading::ContactShadow: return 4;
  }
  return 0;
}

}  // namespace

// Uniform locations looked up once: per-draw lookups by name cost real time on
// scenes of thousands of objects.
struct Renderer::Programs {
  ShaderProgram surface, shadow, sky;
  ShadowMap shadowMap;
  SceneTarget sceneTarget;
  GLuint emptyVao = 0;
  struct {
    int model, normalMatrix, viewProjection, shadowMatrix, cameraPosition, cameraRight, cameraUp, mode;
    int albedo, emission, smoothness, hasTexture, texture, softParticle;
    int sunDirection, sunColor, ambientSky, ambientGround;
    int shadows, shadowMap, shadowTexel, shadowStrength;
    int fogMode, fogColor, fogParams;
    int lightCount, lightPosition, lightColor, lightDirection, lightInner;
  } s{};
  struct {
    int model, lightViewProjection;
  } d{};

  ~Programs() {
    if (emptyVao != 0 && gl::ContextAlive()) glDeleteVertexArrays(1, &emptyVao);
  }

  bool Build() {
    if (!surface.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment) ||
        !shadow.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) ||
        !sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) || !sceneTarget.Init())
      return false;
    auto L = [this](const char* n) { return surface.Location(n); };
    s = {L("uModel"), L("uNormalMatrix"), L("uViewProjection"), L("uShadowMatrix"), L("uCameraPosition"),
         L("uCameraRight"), L("uCameraUp"), L("uMode"), L("uAlbedo"), L("uEmission"),
         L("uSmoothness"), L("uHasTexture"), L("uTexture"), L("uSoftParticle"), L("uSunDirection"),
         L("uSunColor"), L("uAmbientSky"), L("uAmbientGround"), L("uShadows"), L("uShadowMap"),
         L("uShadowTexel"), L("uShadowStrength"), L("uFogMode"), L("uFogColor"), L("uFogParams"),
         L("uLightCount"), L("uLightPosition[0]"), L("uLightColor[0]"), L("uLightDirection[0]"),
         L("uLightInner[0]")};
    d = {shadow.Location("uModel"), shadow.Location("uLightViewProjection")};
    glGenVertexArrays(1, &emptyVao);
    return true;
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init() {
  if (!gl::ContextAlive()) {
    log::Error("[Renderer::Init] No GL context");
    return false;
  }
  auto programs = std::make_unique<Programs>();
  if (!programs->Build()) return false;
  _programs = std::move(programs);
  return true;
}

bool Renderer::IsReady() const { return _programs != nullptr && gl::ContextAlive(); }

void Renderer::SetTargetSize(int width, int height) {
  _width = std::max(width, 1);
  _height = std::max(height, 1);
}

void Renderer::SetQuality(const RenderQuality& quality) {
  _quality = quality;
  _quality.RenderScale = std::clamp(std::isfinite(quality.RenderScale) ? quality.RenderScale : 1.0f, 0.25f, 1.0f);
  _quality.ShadowMapSize = std::clamp(quality.ShadowMapSize, 0, 8192);
  _quality.ShadowDistance = std::max(quality.ShadowDistance, 0.0f);
  _quality.DrawDistance = std::max(quality.DrawDistance, 10.0f);
}

glm::ivec2 Renderer::BindViewTarget() {
  auto& target = _programs->sceneTarget;
  if (_quality.RenderScale < 0.999f || _quality.PostAntialiasing) {
    const int w = std::max(1, static_cast<int>(std::lround(_width * _quality.RenderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(_height * _quality.RenderScale)));
    if (target.Bind(w, h)) {
      if (!_sceneTargetDrawn) {
        // Parts of the window no camera covers show the frame's clear colour, as without the target.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _sceneTargetDrawn = true;
      }
      return {w, h};
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return {_width, _height};
}

void Renderer::ClearTarget(const Color& color) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::BeginFrame() {
  _items.clear();
  _lights.clear();
  _frameFrustums.clear();
  _stats = {};
}

void Renderer::Submit(const Mesh& mesh, const Material& material, const glm::mat4& model, std::size_t submesh,
                      bool castShadows) {
  Bounds bounds = mesh.GetBounds().Transformed(model);
  if (material.Mode == Shading::Billboard || material.Mode == Shading::Ribbon) {
    // Their vertices grow sideways in the shader.
    float grow = 0.0f;
    for (const auto& n : mesh.Normals()) grow = std::max(grow, std::abs(n.z));
    for (const auto& uv : mesh.Uvs()) grow = std::max(grow, std::abs(uv.y));
    bounds.Min -= glm::vec3(grow);
    bounds.Max += glm::vec3(grow);
  }
  _items.push_back({&mesh, &material, model, bounds, static_cast<std::uint32_t>(submesh),
                    castShadows && material.Mode == Shading::Lit && !material.IsTransparent()});
}

void Renderer::SubmitLight(const LightData& light) { _lights.push_back(light); }

void Renderer::ChooseLights(const CameraView& camera) {
  // Keep the lights that matter most to this view: the nearest to the camera
  // relative to their reach.
  auto weight = [&](const LightData& l) {
    return glm::length(l.Position - camera.Position) / std::max(l.Range, 0.01f);
  };
  std::stable_sort(_lights.begin(), _lights.end(),
                   [&](const LightData& a, const LightData& b) { return weight(a) < weight(b); });
  const auto& s = _programs->s;
  const int count = std::min<int>(static_cast<int>(_lights.size()), shaders::kMaxLights);
  glm::vec4 positions[shaders::kMaxLights], colors[shaders::kMaxLights], directions[shaders::kMaxLights];
  float inner[shaders::kMaxLights];
  for (int i = 0; i < count; ++i) {
    const LightData& l = _lights[i];
    const bool spot = l.Type == LightType::Spot;
    const glm::vec3 axis = glm::length(l.Direction) > 1e-5f ? glm::normalize(l.Direction) : glm::vec3(0, 0, 1);
    positions[i] = glm::vec4(l.Position, std::max(l.Range, 0.01f));
    colors[i] = glm::vec4(Linear(l.LightColor, l.Intensity), spot ? 1.0f : 0.0f);
    const float outer = std::cos(glm::radians(std::clamp(l.SpotAngle, 1.0f, 179.0f) * 0.5f));
    const float in = std::cos(glm::radians(std::clamp(l.InnerSpotAngle, 0.0f, l.SpotAngle) * 0.5f));
    directions[i] = glm::vec4(axis, outer);
    inner[i] = std::max(in, outer + 1e-3f);
  }
  glUniform1i(s.lightCount, count);
  if (count > 0) {
    glUniform4fv(s.lightPosition, count, &positions[0].x);
    glUniform4fv(s.lightColor, count, &colors[0].x);
    glUniform4fv(s.lightDirection, count, &directions[0].x);
    glUniform1fv(s.lightInner, count, inner);
  }
}

void Renderer::ShadowPass(const CameraView& camera, float /*aspect*/, const glm::mat4& lightMatrix, int mapSize) {
  auto& p = *_programs;
  if (!p.shadowMap.BeginPass(mapSize)) return;
  const Frustum lightFrustum(lightMatrix);
  (void)camera;
  p.shadow.Use();
  p.shadow.Set(p.d.lightViewProjection, lightMatrix);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  // Back faces into the map: thin acne-free shadows on closed low-poly shapes.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const DrawItem& item : _items) {
    if (!item.CastShadows || !lightFrustum.Intersects(item.WorldBounds)) continue;
    if (!item.MeshData->Bind()) continue;
    const Submesh range = item.MeshData->GetSubmesh(item.Submesh);
    if (range.Count == 0) continue;
    if (item.Surface->DoubleSided) glDisable(GL_CULL_FACE);
    p.shadow.Set(p.d.model, item.Model);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.First) * sizeof(std::uint32_t)));
    if (item.Surface->DoubleSided) glEnable(GL_CULL_FACE);
    ++_stats.ShadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::SetFrameUniforms(const CameraView& camera, const glm::mat4& viewProjection,
                                const glm::mat4& shadowMatrix, bool shadows) {
  auto& p = *_programs;
  const auto& s = p.s;
  const auto& e = _environment;
  p.surface.Use();
  p.surface.Set(s.viewProjection, viewProjection);
  p.surface.Set(s.shadowMatrix, shadowMatrix);
  p.surface.Set(s.cameraPosition, camera.Position);
  p.surface.Set(s.cameraRight, camera.Rotation * glm::vec3(1, 0, 0));
  p.surface.Set(s.cameraUp, camera.Rotation * glm::vec3(0, 1, 0));
  const glm::vec3 sun = glm::length(e.SunDirection) > 1e-5f ? glm::normalize(e.SunDirection) : glm::vec3(0, -1, 0);
  p.surface.Set(s.sunDirection, -sun);
  p.surface.Set(s.sunColor, Linear(e.SunColor, e.SunIntensity));
  p.surface.Set(s.ambientSky, Linear(e.AmbientSky));
  p.surface.Set(s.ambientGround, Linear(e.AmbientGround));
  p.surface.Set(s.shadows, shadows ? 1 : 0);
  p.surface.Set(s.shadowMap, kShadowUnit);
  p.surface.Set(s.texture, kTextureUnit);
  p.surface.Set(s.shadowTexel, 1.0f / float(std::max(p.shadowMap.Size(), 1)));
  p.surface.Set(s.shadowStrength, std::clamp(e.ShadowStrength, 0.0f, 1.0f));
  // The fog closes in before the far plane, so the draw distance never shows as an edge.
  const float fogEnd = std::min(e.FogEnd, camera.FarClip * 0.95f);
  const float fogStart = std::min(e.FogStart, fogEnd * 0.4f);
  const float density = std::max(e.FogDensity, 3.0f / (camera.FarClip * 0.95f));
  p.surface.Set(s.fogMode, static_cast<int>(e.Fog));
  p.surface.Set(s.fogColor, Linear(e.FogColor));
  p.surface.Set(s.fogParams, glm::vec3(fogStart, fogEnd, density));
  if (shadows) p.shadowMap.BindForSampling(kShadowUnit);
  ChooseLights(camera);
}

void Renderer::DrawItemSurface(const DrawItem& item) {
  auto& p = *_programs;
  const auto& s = p.s;
  const Material& m = *item.Surface;
  if (!item.MeshData->Bind()) return;
  const Submesh range = item.MeshData->GetSubmesh(item.Submesh);
  if (range.Count == 0) return;
  p.surface.Set(s.model, item.Model);
  p.surface.Set(s.normalMatrix, glm::transpose(glm::inverse(glm::mat3(item.Model))));
  p.surface.Set(s.mode, ModeOf(m.Mode));
  const Color base{m.Albedo.r * m.Tint.r, m.Albedo.g * m.Tint.g, m.Albedo.b * m.Tint.b, m.Albedo.a * m.Tint.a};
  p.surface.Set(s.albedo, glm::vec4(Linear(base), base.a));
  p.surface.Set(s.emission, Linear(m.Emission, m.EmissionIntensity));
  p.surface.Set(s.smoothness, std::clamp(m.Smoothness, 0.0f, 1.0f));
  p.surface.Set(s.softParticle, m.SoftParticle ? 1 : 0);
  if (m.MainTexture) {
    m.MainTexture->Bind(kTextureUnit);
    p.surface.Set(s.hasTexture, 1);
  } else {
    p.surface.Set(s.hasTexture, 0);
  }
  const bool cull = !m.DoubleSided && m.Mode != Shading::Billboard && m.Mode != Shading::Ribbon;
  if (cull)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.First) * sizeof(std::uint32_t)));
  ++_stats.DrawCalls;
  _stats.Triangles += range.Count / 3;
}

void Renderer::DrawSky(const CameraView& camera, const glm::mat4& viewProjection) {
  auto& p = *_programs;
  const auto& e = _environment;
  const glm::vec3 sun = glm::length(e.SunDirection) > 1e-5f ? glm::normalize(e.SunDirection) : glm::vec3(0, -1, 0);
  p.sky.Use();
  p.sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
  p.sky.Set("uCameraPosition", camera.Position);
  p.sky.Set("uSkyZenith", Rgb(e.SkyZenith));
  p.sky.Set("uSkyHorizon", Rgb(e.SkyHorizon));
  p.sky.Set("uSkyGround", Rgb(e.SkyGround));
  p.sky.Set("uSunDirection", -sun);
  p.sky.Set("uSunColor", Rgb(e.SunColor, e.SunIntensity));
  p.sky.Set("uSunSize", e.SunSize);
  p.sky.Set("uHaze", Rgb(e.Fog == FogMode::None ? e.SkyHorizon : e.FogColor));
  // Only where nothing was drawn: the far plane passes LEQUAL against a cleared depth.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(p.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::RenderCamera(const CameraView& requested) {
  CameraView camera = requested;
  camera.FarClip = std::max(std::min(camera.FarClip, _quality.DrawDistance), camera.NearClip + 1.0f);
  const float aspect = std::max(camera.Viewport.z * _width, 1.0f) / std::max(camera.Viewport.w * _height, 1.0f);
  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  const Frustum frustum(viewProjection);
  _frameFrustums.push_back(frustum);
  if (!IsReady()) return;

  const float shadowDistance = std::min(_environment.ShadowDistance, _quality.ShadowDistance);
  const int shadowMapSize = std::min(_environment.ShadowMapSize, _quality.ShadowMapSize);
  const bool shadows = _environment.Shadows && _quality.SunShadows && shadowDistance > 0.0f && shadowMapSize > 0;
  glm::mat4 lightMatrix(1.0f);
  if (shadows) {
    lightMatrix = ShadowMap::FitLight(camera, aspect, _environment.SunDirection, shadowDistance, shadowMapSize);
    ShadowPass(camera, aspect, lightMatrix, shadowMapSize);
  }
  // Clip space to shadow-map texture space.
  const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

  const glm::ivec2 size = BindViewTarget();
  const int vx = static_cast<int>(std::lround(camera.Viewport.x * size.x));
  const int vy = static_cast<int>(std::lround(camera.Viewport.y * size.y));
  const int vw = std::max(1, static_cast<int>(std::lround(camera.Viewport.z * size.x)));
  const int vh = std::max(1, static_cast<int>(std::lround(camera.Viewport.w * size.y)));
  glViewport(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (camera.Clear == CameraClear::SolidColor) {
    glClearColor(camera.Background.r, camera.Background.g, camera.Background.b, camera.Background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Left-handed world: triangles wound clockwise as seen are front faces.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // Visible opaque items nearest first (early depth rejection saves fill on
  // software GL), then transparent ones furthest first.
  _order.clear();
  for (std::uint32_t i = 0; i < _items.size(); ++i) {
    if (frustum.Intersects(_items[i].WorldBounds))
      _order.push_back(i);
    else
      ++_stats.Culled;
  }
  auto distance = [&](std::uint32_t i) {
    const glm::vec3 d = _items[i].WorldBounds.Center() - camera.Position;
    return glm::dot(d, d);
  };
  const auto firstTransparent = std::stable_partition(
      _order.begin(), _order.end(), [&](std::uint32_t i) { return !_items[i].Surface->IsTransparent(); });
  std::sort(_order.begin(), firstTransparent, [&](auto a, auto b) { return distance(a) < distance(b); });
  std::sort(firstTransparent, _order.end(), [&](auto a, auto b) { return distance(a) > distance(b); });

  SetFrameUniforms(camera, viewProjection, bias * lightMatrix, shadows);
  auto it = _order.begin();
  for (; it != firstTransparent; ++it) DrawItemSurface(_items[*it]);

  if (camera.Clear == CameraClear::Sky) DrawSky(camera, viewProjection);

  if (it != _order.end()) {
    _programs->surface.Use();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (; it != _order.end(); ++it) {
      const DrawItem& item = _items[*it];
      if (item.Surface->Blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawItemSurface(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void Renderer::EndFrame() {
  if (_sceneTargetDrawn && IsReady()) _programs->sceneTarget.Present(_width, _height, _quality.PostAntialiasing);
  _sceneTargetDrawn = false;
  _lastFrustums.swap(_frameFrustums);
}

bool Renderer::IsVisibleToAnyCamera(const Bounds& worldBounds) const {
  return std::any_of(_lastFrustums.begin(), _lastFrustums.end(),
                     [&](const Frustum& f) { return f.Intersects(worldBounds); });
}

Image Renderer::ReadPixels() const {
  if (!gl::ContextAlive()) return {};
  Image image(_width, _height);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(_width) * _height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one.
  const std::size_t stride = static_cast<std::size_t>(_width) * 4;
  auto& out = image.Pixels();
  for (int y = 0; y < _height; ++y)
    std::copy_n(&rows[(static_cast<std::size_t>(_height) - 1 - y) * stride], stride, &out[y * stride]);
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return image;
}

bool Renderer::Screenshot(const std::string& path) const {
  const Image image = ReadPixels();
  if (image.IsEmpty()) {
    log::Error("[Renderer::Screenshot] Nothing to read for '{0}'", path);
    return false;
  }
  return image.SavePng(path);
}

}  // namespace engine
