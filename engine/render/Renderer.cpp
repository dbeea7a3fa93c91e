/*
 * Draws a frame's queued meshes with OpenGL, once per camera. BeginFrame empties the queues,
 * Submit and SubmitLight fill them, each RenderCamera runs shadow, opaque, sky and transparent
 * passes over them, and EndFrame brings the result to the window. The queue holds pointers, so
 * meshes and materials must stay alive and in place until the last camera is done. The view goes
 * either straight to the window or through a scene target, and the window's clear is postponed
 * until it is known which.
 */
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
#include "engine/render/SurfacePrograms.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

// Separate units, so binding a material's texture does not displace the shadow map, which is bound
// once per camera.
constexpr int kTextureUnit = 0;
constexpr int kShadowUnit = 1;

glm::vec3 Rgb(const Color& c, float scale = 1.0f) { return glm::vec3(c.r, c.g, c.b) * scale; }
// Colours are display values; lighting runs on their squares (gamma 2).
glm::vec3 Linear(const Color& c, float scale = 1.0f) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b) * scale; }

// Whether a light's sphere of reach touches a box.
bool Reaches(const glm::vec4& positionRange, const Bounds& box) {
  const glm::vec3 p(positionRange);
  // Clamping the centre into the box gives the box's nearest point, or the centre itself when
  // inside. A light of range 5 at x = 8 touches a box that ends at x = 4: 16 <= 25.
  const glm::vec3 nearest = glm::clamp(p, box.Min, box.Max);
  const glm::vec3 d = nearest - p;
  return glm::dot(d, d) <= positionRange.w * positionRange.w;
}

}  // namespace

// Everything here needs a GL context, so it is made in Init; until that succeeds the renderer
// holds none and IsReady is false.
struct Renderer::Programs {
  SurfacePrograms surfaces;
  ShaderProgram shadow, sky;
  ShadowMap shadowMap;
  SceneTarget sceneTarget;
  // Bound for materials without a MainTexture, which would otherwise sample whatever the previous
  // draw left on the unit.
  Texture white{Image(1, 1, Color::White())};
  // The sky is drawn without vertex buffers, but a core profile still demands a bound vertex
  // array.
  GLuint emptyVao = 0;
  struct {
    int model, lightViewProjection;
  } d{};
  bool shadowTried = false;

  ~Programs() {
    if (emptyVao != 0 && gl::ContextAlive()) glDeleteVertexArrays(1, &emptyVao);
  }

  bool Build() {
    // The plainest lit variant stands for all: a source that does not compile fails here, not mid-frame.
    if (!surfaces.Get(SurfaceVariant{.Fog = static_cast<int>(FogMode::Linear)}) ||
        !sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) || !sceneTarget.Init())
      return false;
    glGenVertexArrays(1, &emptyVao);
    return true;
  }

  // Built on the first shadowed frame: levels without sun shadows never pay
  // for its compile. False when it does not compile (logged once).
  bool ShadowReady() {
    if (!shadowTried) {
      // Set before the build, so a shader that fails is not compiled again every frame.
      shadowTried = true;
      if (shadow.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment))
        d = {shadow.Location("uModel"), shadow.Location("uLightViewProjection")};
    }
    return shadow.IsValid();
  }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::Init() {
  if (!gl::ContextAlive()) {
    log::Error("[Renderer::Init] No GL context");
    return false;
  }
  // Kept local until everything has succeeded; an early return leaves _programs null and the
  // renderer not ready.
  auto programs = std::make_unique<Programs>();
  if (!programs->Build()) return false;
  // A window made without depth gets the 3D view through the scene target at every quality.
  GLint depthBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  _windowHasDepth = depthBits > 0;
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
  // Clamping lets NaN through, so values that are not finite are replaced first.
  _quality.RenderScale = std::clamp(std::isfinite(quality.RenderScale) ? quality.RenderScale : 1.0f, 0.25f, 1.0f);
  _quality.ShadowMapSize = std::clamp(quality.ShadowMapSize, 0, 8192);
  _quality.ShadowDistance = std::max(quality.ShadowDistance, 0.0f);
  _quality.DrawDistance = std::max(quality.DrawDistance, 10.0f);
  _quality.SmallestPixels = std::isfinite(quality.SmallestPixels) ? std::clamp(quality.SmallestPixels, 0.0f, 64.0f) : 0.0f;
}

// Picks where the 3D view is drawn and returns that target's size in pixels, which the caller must
// scale its viewport by. A 1920x1080 window at scale 0.7 gives 1344x756. If the scene target
// cannot be bound, the view falls back to the window at full size.
glm::ivec2 Renderer::BindViewTarget() {
  auto& target = _programs->sceneTarget;
  if (_quality.RenderScale < 0.999f || _quality.PostAntialiasing || !_windowHasDepth) {
    const int w = std::max(1, static_cast<int>(std::lround(_width * _quality.RenderScale)));
    const int h = std::max(1, static_cast<int>(std::lround(_height * _quality.RenderScale)));
    if (target.Bind(w, h)) {
      // Only the first camera of a frame clears the whole target; later ones draw on top of what
      // is there.
      if (!_sceneTargetDrawn) {
        // Parts of the window no camera covers show the frame's clear colour, as without the target.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        const Color around = _clearOwed ? _clearColor : Color::Black();
        glClearColor(around.r, around.g, around.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _sceneTargetDrawn = true;
      }
      return {w, h};
    }
  }
  // The owed clear has to land before the camera draws; left to EndFrame, it would wipe the
  // finished picture.
  FlushClear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return {_width, _height};
}

// Only notes the colour. BindViewTarget or EndFrame decides whether the window itself is ever
// cleared with it.
void Renderer::ClearTarget(const Color& color) {
  _clearColor = color;
  _clearOwed = true;
}

void Renderer::FlushClear() {
  if (!_clearOwed || !gl::ContextAlive()) return;
  _clearOwed = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, _width, _height);
  // glClear obeys the scissor box, so one left on would confine the clear to a part of the window.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::BeginFrame() {
  // Charges all the time since the last mark, that is everything done between two frames, to the
  // game.
  _passes.Mark("game update (cpu)");
  _items.clear();
  _lights.clear();
  _frameFrustums.clear();
  _stats = {};
}

void Renderer::Submit(const Mesh& mesh, const Material& material, const glm::mat4& model, std::size_t submesh,
                      bool castShadows) {
  // Particles and trails are the extras a low quality level drops: their overdraw costs the most fill.
  if (!_quality.Effects && (material.Mode == Shading::Billboard || material.Mode == Shading::Ribbon)) return;
  Bounds bounds = mesh.GetBounds().Transformed(model);
  if (material.Mode == Shading::Billboard || material.Mode == Shading::Ribbon) {
    // Their vertices grow sideways in the shader.
    float grow = 0.0f;
    // Particle quads keep their half size in the normal's z, while their uv y is 0 or 1, so a
    // particle box grows by at least one unit. Without this margin, items would be culled while
    // their edges are still in view.
    for (const auto& n : mesh.Normals()) grow = std::max(grow, std::abs(n.z));
    for (const auto& uv : mesh.Uvs()) grow = std::max(grow, std::abs(uv.y));
    bounds.Min -= glm::vec3(grow);
    bounds.Max += glm::vec3(grow);
  }
  // Only opaque lit surfaces cast shadows, whatever the caller asked for.
  _items.push_back({&mesh, &material, model, bounds, static_cast<std::uint32_t>(submesh),
                    castShadows && material.Mode == Shading::Lit && !material.IsTransparent()});
}

void Renderer::SubmitLight(const LightData& light) { _lights.push_back(light); }

void Renderer::ChooseLights(const CameraView& camera) {
  // Keep the lights that matter most to this view: the nearest to the camera
  // relative to their reach. Each draw then gets only those that reach it.
  auto weight = [&](const LightData& l) {
    // A light 50 away with range 25 weighs 2 and goes before one 30 away with range 10, which
    // weighs 3.
    return glm::length(l.Position - camera.Position) / std::max(l.Range, 0.01f);
  };
  std::stable_sort(_lights.begin(), _lights.end(),
                   [&](const LightData& a, const LightData& b) { return weight(a) < weight(b); });
  FrameLights& f = _frameLights;
  // Lights past the limit are left out for this camera only; the next camera sorts the full list
  // again. LightsReaching gives each kept light one bit of a 32-bit mask, which bounds how far
  // kMaxLights can be raised.
  f.Count = std::min<int>(static_cast<int>(_lights.size()), shaders::kMaxLights);
  for (int i = 0; i < f.Count; ++i) {
    const LightData& l = _lights[i];
    const bool spot = l.Type == LightType::Spot;
    const glm::vec3 axis = glm::length(l.Direction) > 1e-5f ? glm::normalize(l.Direction) : glm::vec3(0, 0, 1);
    f.Positions[i] = glm::vec4(l.Position, std::max(l.Range, 0.01f));
    f.Colors[i] = glm::vec4(Linear(l.LightColor, l.Intensity), spot ? 1.0f : 0.0f);
    // The angles are full cones, so half of each goes into the cosine: 30 degrees gives cos 15,
    // about 0.966.
    const float outer = std::cos(glm::radians(std::clamp(l.SpotAngle, 1.0f, 179.0f) * 0.5f));
    const float in = std::cos(glm::radians(std::clamp(l.InnerSpotAngle, 0.0f, l.SpotAngle) * 0.5f));
    f.Directions[i] = glm::vec4(axis, outer);
    // A narrower cone has the larger cosine. The margin keeps inner above outer even when both
    // angles are equal, so the falloff between them has some width.
    f.Inner[i] = std::max(in, outer + 1e-3f);
  }
}

std::uint32_t Renderer::LightsReaching(const Bounds& box) const {
  std::uint32_t mask = 0;
  for (int i = 0; i < _frameLights.Count; ++i)
    if (Reaches(_frameLights.Positions[i], box)) mask |= 1u << i;
  return mask;
}

void Renderer::SetLights(SurfacePrograms::Program& program, std::uint32_t mask) {
  // The bits index _frameLights, so an equal mask means equal lights only within one camera;
  // UseSurface resets it when the camera changes.
  if (program.LightMask == mask) return;
  program.LightMask = mask;
  const FrameLights& f = _frameLights;
  glm::vec4 positions[shaders::kMaxLights], colors[shaders::kMaxLights], directions[shaders::kMaxLights];
  float inner[shaders::kMaxLights];
  int count = 0;
  for (int i = 0; i < f.Count; ++i) {
    // Packs the chosen lights to the front: a mask with bits 0 and 2 set fills slots 0 and 1.
    if (!(mask & (1u << i))) continue;
    positions[count] = f.Positions[i];
    colors[count] = f.Colors[i];
    directions[count] = f.Directions[i];
    inner[count] = f.Inner[i];
    ++count;
  }
  const auto& at = program.At;
  glUniform1i(at.lightCount, count);
  if (count > 0) {
    glUniform4fv(at.lightPosition, count, &positions[0].x);
    glUniform4fv(at.lightColor, count, &colors[0].x);
    glUniform4fv(at.lightDirection, count, &directions[0].x);
    glUniform1fv(at.lightInner, count, inner);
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
    // Tested against the light's frustum, not the camera's: an object out of view can still throw
    // its shadow into it.
    if (!item.CastShadows || !lightFrustum.Intersects(item.WorldBounds)) continue;
    if (!item.MeshData->Bind()) continue;
    const Submesh range = item.MeshData->GetSubmesh(item.Submesh);
    if (range.Count == 0) continue;
    // An open sheet has no reliable back side, so both faces go into the map; culling is restored
    // after the draw for the next item.
    if (item.Surface->DoubleSided) glDisable(GL_CULL_FACE);
    p.shadow.Set(p.d.model, item.Model);
    item.MeshData->DrawRange(range);
    if (item.Surface->DoubleSided) glEnable(GL_CULL_FACE);
    ++_stats.ShadowDrawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Undoes the pass's culling. The window is bound afterwards, so the caller still has to bind the
  // view's own target.
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::SetFrameUniforms(const CameraView& camera, const glm::mat4& viewProjection,
                                const glm::mat4& shadowMatrix, bool shadows) {
  auto& p = *_programs;
  const auto& e = _environment;
  FrameUniforms& f = _frame;
  // A new stamp makes each program upload these values again on its first use for this camera.
  ++f.Stamp;
  f.ViewProjection = viewProjection;
  f.ShadowMatrix = shadowMatrix;
  f.CameraPosition = camera.Position;
  f.CameraRight = camera.Rotation * glm::vec3(1, 0, 0);
  f.CameraUp = camera.Rotation * glm::vec3(0, 1, 0);
  const glm::vec3 sun = glm::length(e.SunDirection) > 1e-5f ? glm::normalize(e.SunDirection) : glm::vec3(0, -1, 0);
  // Turned around to point toward the sun; a zero direction falls back to light falling straight
  // down.
  f.SunDirection = -sun;
  f.SunColor = Linear(e.SunColor, e.SunIntensity);
  f.AmbientSky = Linear(e.AmbientSky);
  f.AmbientGround = Linear(e.AmbientGround);
  f.Shadows = shadows;
  f.ShadowTexel = 1.0f / float(std::max(p.shadowMap.Size(), 1));
  f.ShadowStrength = std::clamp(e.ShadowStrength, 0.0f, 1.0f);
  // The fog closes in before the far plane, so the draw distance never shows as an edge.
  const float fogEnd = std::min(e.FogEnd, camera.FarClip * 0.95f);
  // With a far clip of 300 and fog from 150 to 700, the end moves in to 285 and the start to 0.4
  // of that, 114, so the fog keeps some depth to build up in.
  const float fogStart = std::min(e.FogStart, fogEnd * 0.4f);
  // At the least, density times distance reaches 3 at 95% of the far clip, where plain exponential
  // fog lets about 5% through.
  const float density = std::max(e.FogDensity, 3.0f / (camera.FarClip * 0.95f));
  f.Fog = e.Fog;
  f.FogColor = Linear(e.FogColor);
  f.FogParams = glm::vec3(fogStart, fogEnd, density);
  if (shadows) p.shadowMap.BindForSampling(kShadowUnit);
  ChooseLights(camera);
  // The shadow pass may have bound its own program, so the remembered one can no longer be relied
  // on.
  _current = nullptr;
}

// Binds the program variant for a material and uploads no more than has changed: the program if it
// differs from the last, the frame's values once per program and camera, the lights when the mask
// differs. Null means the variant could not be had, and the item is skipped.
SurfacePrograms::Program* Renderer::UseSurface(const Material& material, std::uint32_t lights) {
  SurfacePrograms::Program* program =
      _programs->surfaces.Get(SurfaceVariant::For(material, _frame.Shadows, _frame.Fog));
  if (!program) return nullptr;
  if (program != _current) {
    program->Shader.Use();
    _current = program;
  }
  if (program->FrameStamp != _frame.Stamp) {
    const FrameUniforms& f = _frame;
    const auto& at = program->At;
    const ShaderProgram& s = program->Shader;
    program->FrameStamp = f.Stamp;
    // All bits set stands for no known lights, so SetLights below uploads afresh, even for an
    // empty mask.
    program->LightMask = ~0u;
    s.Set(at.viewProjection, f.ViewProjection);
    s.Set(at.shadowMatrix, f.ShadowMatrix);
    s.Set(at.cameraPosition, f.CameraPosition);
    s.Set(at.cameraRight, f.CameraRight);
    s.Set(at.cameraUp, f.CameraUp);
    s.Set(at.sunDirection, f.SunDirection);
    s.Set(at.sunColor, f.SunColor);
    s.Set(at.ambientSky, f.AmbientSky);
    s.Set(at.ambientGround, f.AmbientGround);
    s.Set(at.shadowMap, kShadowUnit);
    s.Set(at.texture, kTextureUnit);
    s.Set(at.shadowTexel, f.ShadowTexel);
    s.Set(at.shadowStrength, f.ShadowStrength);
    s.Set(at.fogColor, f.FogColor);
    s.Set(at.fogParams, f.FogParams);
  }
  // Has to follow Use, since glUniform writes to the program that is currently bound.
  SetLights(*program, lights);
  return program;
}

void Renderer::DrawItemSurface(const DrawItem& item) {
  const Material& m = *item.Surface;
  if (!item.MeshData->Bind()) return;
  const Submesh range = item.MeshData->GetSubmesh(item.Submesh);
  if (range.Count == 0) return;
  // Unlit modes ask for no lights, which spares them the reach tests and needless light uploads.
  const SurfacePrograms::Program* program = UseSurface(m, m.Mode == Shading::Lit ? LightsReaching(item.WorldBounds) : 0);
  if (!program) return;
  const auto& at = program->At;
  const ShaderProgram& s = program->Shader;
  s.Set(at.model, item.Model);
  // The inverse transpose keeps normals perpendicular to a surface scaled unevenly: doubling x
  // halves a normal's x.
  s.Set(at.normalMatrix, glm::transpose(glm::inverse(glm::mat3(item.Model))));
  s.Set(at.ribbon, m.Mode == Shading::Ribbon ? 1 : 0);
  // Albedo and tint multiply as display values and are squared afterwards: 0.5 times 0.8 is 0.4,
  // which goes out as 0.16. Alpha is not squared.
  const Color base{m.Albedo.r * m.Tint.r, m.Albedo.g * m.Tint.g, m.Albedo.b * m.Tint.b, m.Albedo.a * m.Tint.a};
  s.Set(at.albedo, glm::vec4(Linear(base), base.a));
  s.Set(at.emission, Linear(m.Emission, m.EmissionIntensity));
  s.Set(at.smoothness, std::clamp(m.Smoothness, 0.0f, 1.0f));
  (m.MainTexture ? *m.MainTexture : _programs->white).Bind(kTextureUnit);
  const bool cull = !m.DoubleSided && m.Mode != Shading::Billboard && m.Mode != Shading::Ribbon;
  if (cull)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  item.MeshData->DrawRange(range);
  ++_stats.DrawCalls;
  _stats.Triangles += range.Count / 3;
}

void Renderer::DrawSky(const CameraView& camera, const glm::mat4& viewProjection) {
  auto& p = *_programs;
  const auto& e = _environment;
  const glm::vec3 sun = glm::length(e.SunDirection) > 1e-5f ? glm::normalize(e.SunDirection) : glm::vec3(0, -1, 0);
  p.sky.Use();
  // The sky's program is bound now, so the next surface must bind its own again.
  _current = nullptr;
  p.sky.Set("uInverseViewProjection", glm::inverse(viewProjection));
  p.sky.Set("uCameraPosition", camera.Position);
  p.sky.Set("uSkyZenith", Rgb(e.SkyZenith));
  p.sky.Set("uSkyHorizon", Rgb(e.SkyHorizon));
  p.sky.Set("uSkyGround", Rgb(e.SkyGround));
  p.sky.Set("uSunDirection", -sun);
  p.sky.Set("uSunColor", Rgb(e.SunColor, e.SunIntensity));
  p.sky.Set("uSunSize", e.SunSize);
  // With fog on, the haze takes the fog's colour so that distant geometry fades into a matching
  // sky.
  p.sky.Set("uHaze", Rgb(e.Fog == FogMode::None ? e.SkyHorizon : e.FogColor));
  // Only where nothing was drawn: the far plane passes LEQUAL against a cleared depth.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(p.emptyVao);
  // Three vertices without attributes; the vertex shader has only their index to place them by.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void Renderer::RenderCamera(const CameraView& requested) {
  CameraView camera = requested;
  // The quality level can only shorten the view, and the far plane stays at least 1 beyond the
  // near one.
  camera.FarClip = std::max(std::min(camera.FarClip, _quality.DrawDistance), camera.NearClip + 1.0f);
  const float aspect = std::max(camera.Viewport.z * _width, 1.0f) / std::max(camera.Viewport.w * _height, 1.0f);
  const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
  const Frustum frustum(viewProjection);
  // Recorded before the readiness check, so IsVisibleToAnyCamera also works without a GL context.
  _frameFrustums.push_back(frustum);
  if (!IsReady()) return;

  const float shadowDistance = std::min(_environment.ShadowDistance, _quality.ShadowDistance);
  const int shadowMapSize = std::min(_environment.ShadowMapSize, _quality.ShadowMapSize);
  // ShadowReady comes last, so the shadow shader is compiled only once everything else asks for
  // shadows.
  const bool shadows = _environment.Shadows && _quality.SunShadows && shadowDistance > 0.0f && shadowMapSize > 0 &&
                       _programs->ShadowReady();
  glm::mat4 lightMatrix(1.0f);
  if (shadows) {
    // Fitted with the same distance and map size that the pass below renders with.
    lightMatrix = ShadowMap::FitLight(camera, aspect, _environment.SunDirection, shadowDistance, shadowMapSize);
    _passes.Mark("submit (cpu)");
    ShadowPass(camera, aspect, lightMatrix, shadowMapSize);
    _passes.Mark("shadow");
  }
  // Clip space to shadow-map texture space.
  const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));

  // Comes after the shadow pass, which changes the bound framebuffer.
  const glm::ivec2 size = BindViewTarget();
  const int vx = static_cast<int>(std::lround(camera.Viewport.x * size.x));
  const int vy = static_cast<int>(std::lround(camera.Viewport.y * size.y));
  const int vw = std::max(1, static_cast<int>(std::lround(camera.Viewport.z * size.x)));
  const int vh = std::max(1, static_cast<int>(std::lround(camera.Viewport.w * size.y)));
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport, so the scissor is what keeps a split-screen camera from clearing
  // its neighbour's part.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (camera.Clear == CameraClear::SolidColor) {
    glClearColor(camera.Background.r, camera.Background.g, camera.Background.b, camera.Background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // DepthOnly keeps the picture beneath it, and Sky needs no colour clear because DrawSky fills
    // what the opaque items leave open.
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
  // An item is too small when its bounding sphere spans fewer pixels than the
  // level allows: across = 2r / (distance - r) * pixels per unit of tangent.
  const float pixelsPerTangent = 0.5f * vh / std::tan(glm::radians(std::clamp(camera.FieldOfView, 1.0f, 179.0f)) * 0.5f);
  const float smallest = _quality.SmallestPixels / pixelsPerTangent;
  // Squared, which is enough for sorting; the size test takes the root itself.
  auto distance = [&](std::uint32_t i) {
    const glm::vec3 d = _items[i].WorldBounds.Center() - camera.Position;
    return glm::dot(d, d);
  };
  _order.clear();
  for (std::uint32_t i = 0; i < _items.size(); ++i) {
    const Bounds& box = _items[i].WorldBounds;
    if (!frustum.Intersects(box)) {
      ++_stats.Culled;
      continue;
    }
    if (smallest > 0.0f) {
      const float radius = glm::length(box.Max - box.Min) * 0.5f;
      const float beyond = std::sqrt(distance(i)) - radius;
      // A camera inside the bounding sphere gives a value of zero or less, and such an item is
      // kept.
      if (beyond > 0.0f && 2.0f * radius < smallest * beyond) {
        ++_stats.TooSmall;
        continue;
      }
    }
    _order.push_back(i);
  }
  // The split comes before the sorts, as the two halves are ordered in opposite directions.
  const auto firstTransparent = std::stable_partition(
      _order.begin(), _order.end(), [&](std::uint32_t i) { return !_items[i].Surface->IsTransparent(); });
  std::sort(_order.begin(), firstTransparent, [&](auto a, auto b) { return distance(a) < distance(b); });
  std::sort(firstTransparent, _order.end(), [&](auto a, auto b) { return distance(a) > distance(b); });

  // Follows BindViewTarget and precedes the draws, which compare their programs' stamps with the
  // one set here.
  SetFrameUniforms(camera, viewProjection, bias * lightMatrix, shadows);
  auto it = _order.begin();
  _passes.Mark("cull and sort (cpu)");
  // The stats run on across the frame's cameras, so this camera's share is the difference to this
  // copy.
  const RenderStats before = _stats;
  _passes.BeginFragments();
  for (; it != firstTransparent; ++it) DrawItemSurface(_items[*it]);
  _passes.EndFragments("opaque fragments");
  _passes.Count("opaque triangles", _stats.Triangles - before.Triangles);
  _passes.Count("opaque draws", _stats.DrawCalls - before.DrawCalls);
  _passes.Mark("opaque");

  // After the opaque items, so covered sky is rejected by depth, and before the transparent ones,
  // which blend over it.
  if (camera.Clear == CameraClear::Sky) DrawSky(camera, viewProjection);
  _passes.Mark("sky");

  if (it != _order.end()) {
    glEnable(GL_BLEND);
    // Transparent items are still hidden by opaque ones but write no depth, or a near one could
    // cut away others behind it.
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
  _passes.Mark("transparent");
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void Renderer::EndFrame() {
  if (_sceneTargetDrawn && IsReady()) {
    // The view covers every pixel of the window: a full-size clear under it would be wasted fill.
    _clearOwed = false;
    _programs->sceneTarget.Present(_width, _height, _quality.PostAntialiasing);
  }
  // Still needed when no camera drew: the clear asked for is then all the window shows.
  FlushClear();
  _sceneTargetDrawn = false;
  _passes.Mark("present");
  _passes.Count("draws", _stats.DrawCalls);
  _passes.Count("shadow draws", _stats.ShadowDrawCalls);
  _passes.Count("submitted", static_cast<long long>(_items.size()));
  _passes.Count("too small", _stats.TooSmall);
  _passes.Count("lights", _frameLights.Count);
  // Visibility queries see the last finished frame's cameras; the older list is emptied by the
  // next BeginFrame.
  _lastFrustums.swap(_frameFrustums);
}

bool Renderer::IsVisibleToAnyCamera(const Bounds& worldBounds) const {
  return std::any_of(_lastFrustums.begin(), _lastFrustums.end(),
                     [&](const Frustum& f) { return f.Intersects(worldBounds); });
}

// Reads the window, not the scene target: a view drawn through the target arrives there only with
// EndFrame's Present.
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
  // Output row 0 takes row _height - 1 of what GL returned, and so on down.
  for (int y = 0; y < _height; ++y)
    std::copy_n(&rows[(static_cast<std::size_t>(_height) - 1 - y) * stride], stride, &out[y * stride]);
  // The window's alpha is a leftover of clears and blending, so the image is made opaque.
  for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
  return image;
}

bool Renderer::Screenshot(const std::string& path) const {
  const Image image = ReadPixels();
  // ReadPixels returns an empty image when there is no live context.
  if (image.IsEmpty()) {
    log::Error("[Renderer::Screenshot] Nothing to read for '{0}'", path);
    return false;
  }
  return image.SavePng(path);
}

}  // namespace engine
