#pragma once
// A scene's renderers, cameras and lights, drawn each frame from every camera
// of the scene in order of depth. Static mesh renderers are merged into
// batches the first frame after they change. Headless there is no renderer:
// nothing is drawn, but particles, trails and visibility still work.
#include <vector>

#include "engine/core/SceneSystem.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/StaticBatch.hpp"

namespace engine {

class Camera;
class Light;
class Renderable;
class Renderer;
class Scene;

class RenderWorld : public SceneSystem {
 public:
  // The app's renderer, shared by every scene; null when headless.
  static void SetRenderer(Renderer* renderer);
  static Renderer* GetRenderer();
  // The scene's render world, made on first use.
  static RenderWorld& Of(Scene& scene);

  RenderEnvironment& Environment() { return _environment; }

  void Add(Renderable* r);
  void Remove(Renderable* r);
  // A registered renderer became static or stopped being static.
  void StaticChanged() { _staticDirty = true; }
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);

  // The camera tagged "MainCamera", else the one drawn first.
  Camera* MainCamera() const;
  const std::vector<Camera*>& Cameras() const { return _cameras; }

  // Whether a world box is inside the view of any enabled camera of the scene now.
  bool IsVisibleToAnyCamera(const Bounds& worldBounds) const;

  void LateFrame(float dt) override;
  void Render() override;

 private:
  void RebuildStatic();
  float Aspect(const Camera& camera) const;

  RenderEnvironment _environment;
  std::vector<Renderable*> _renderables;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  StaticBatch _static;
  bool _staticDirty = false;
};

}  // namespace engine
