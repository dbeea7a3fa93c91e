#pragma once
// Draws what was submitted this frame from one or more cameras: a sun shadow
// pass, opaque surfaces front to back, the sky behind them, then transparent
// surfaces back to front. Works on any GL 3.3 core context (the window's).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.hpp"
#include "engine/core/Image.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/PassTimes.hpp"
#include "engine/render/RenderQuality.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/ShaderSources.hpp"
#include "engine/render/SurfacePrograms.hpp"

namespace engine {

struct RenderStats {
  int DrawCalls = 0;
  int ShadowDrawCalls = 0;
  std::int64_t Triangles = 0;
  int Culled = 0;
  int TooSmall = 0;  // in view but under the quality level's smallest size
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds the programs; needs a current context. False (logged) on failure.
  bool Init();
  bool IsReady() const;

  RenderEnvironment& Environment() { return _environment; }
  const RenderEnvironment& Environment() const { return _environment; }

  // Size of the default framebuffer in pixels (the window's drawable size).
  void SetTargetSize(int width, int height);
  int TargetWidth() const { return _width; }
  int TargetHeight() const { return _height; }

  // The quality level's limits, over whatever each scene's environment asks:
  // below a render scale of 1 the 3D view is drawn smaller and upscaled when
  // shown (the UI keeps the full size); edge smoothing runs in that same pass.
  void SetQuality(const RenderQuality& quality);
  const RenderQuality& Quality() const { return _quality; }

  // Clears the whole target: frames of scenes without a camera (menus) start
  // from this colour. The clear waits until something draws into the window,
  // and is skipped when the frame's 3D view is shown over all of it.
  void ClearTarget(const Color& color);
  // Does a clear still owed now: before the window is drawn over by other means (the UI).
  void FlushClear();

  // Starts a frame: forgets last frame's submissions.
  void BeginFrame();
  // The mesh and material must live until EndFrame.
  void Submit(const Mesh& mesh, const Material& material, const glm::mat4& model, std::size_t submesh = 0,
              bool castShadows = true);
  void SubmitLight(const LightData& light);
  // Draws everything submitted as seen from this camera into its viewport.
  void RenderCamera(const CameraView& camera);
  // Ends the frame (shows the 3D view if it went to the scene target); the cameras drawn in it answer visibility queries until the next one ends.
  void EndFrame();

  // Whether a world box was inside the view of any camera drawn last frame.
  bool IsVisibleToAnyCamera(const Bounds& worldBounds) const;

  // The default framebuffer as it is now, top row first.
  Image ReadPixels() const;
  bool Screenshot(const std::string& path) const;

  const RenderStats& Stats() const { return _stats; }
  // Where the frame's time goes, when asked for (see PassTimes).
  PassTimes& Passes() { return _passes; }

 private:
  struct Programs;
  struct DrawItem {
    const Mesh* MeshData;
    const Material* Surface;
    glm::mat4 Model;
    Bounds WorldBounds;
    std::uint32_t Submesh;
    bool CastShadows;
  };

  void ShadowPass(const CameraView& camera, float aspect, const glm::mat4& lightMatrix, int mapSize);
  void DrawSky(const CameraView& camera, const glm::mat4& viewProjection);
  void SetFrameUniforms(const CameraView& camera, const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                        bool shadows);
  void DrawItemSurface(const DrawItem& item);
  void ChooseLights(const CameraView& camera);
  // The frame's lights whose reach touches a box, as bits.
  std::uint32_t LightsReaching(const Bounds& box) const;
  void SetLights(SurfacePrograms::Program& program, std::uint32_t mask);
  // The variant this material needs, in use with this camera's uniforms and these lights.
  SurfacePrograms::Program* UseSurface(const Material& material, std::uint32_t lights);
  // Binds where the 3D view goes: the scene target (cleared on its first use
  // in a frame) or the window. Returns that target's size.
  glm::ivec2 BindViewTarget();

  std::unique_ptr<Programs> _programs;
  RenderEnvironment _environment;
  int _width = 1280, _height = 720;
  // Full scale and no smoothing until a level is chosen: tests read exact pixels.
  RenderQuality _quality{1.0f, false, true, 2048, 1e9f, 1e9f, true};
  bool _sceneTargetDrawn = false;  // this frame's 3D view waits in the scene target
  bool _windowHasDepth = true;     // else the 3D view never draws straight into the window
  bool _clearOwed = false;          // ClearTarget's colour is not in the window yet
  Color _clearColor;

  // This camera's values, uploaded to each variant on its first draw.
  struct FrameUniforms {
    std::uint64_t Stamp = 0;
    glm::mat4 ViewProjection{1.0f}, ShadowMatrix{1.0f};
    glm::vec3 CameraPosition{0.0f}, CameraRight{1, 0, 0}, CameraUp{0, 1, 0};
    glm::vec3 SunDirection{0, 1, 0}, SunColor{1.0f}, AmbientSky{0.0f}, AmbientGround{0.0f};
    bool Shadows = false;
    float ShadowTexel = 1.0f, ShadowStrength = 1.0f;
    FogMode Fog = FogMode::None;
    glm::vec3 FogColor{0.0f}, FogParams{0.0f};
  } _frame;
  struct FrameLights {
    int Count = 0;
    glm::vec4 Positions[shaders::kMaxLights], Colors[shaders::kMaxLights], Directions[shaders::kMaxLights];
    float Inner[shaders::kMaxLights];
  } _frameLights;
  SurfacePrograms::Program* _current = nullptr;  // the variant in use

  std::vector<DrawItem> _items;
  std::vector<LightData> _lights;
  std::vector<std::uint32_t> _order;
  std::vector<Frustum> _frameFrustums, _lastFrustums;
  RenderStats _stats;
  PassTimes _passes;
};

}  // namespace engine
