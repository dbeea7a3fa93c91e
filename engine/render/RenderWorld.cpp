/*
 * Keeps plain pointers to a scene's enabled renderables, cameras and lights and passes them to the
 * shared renderer, so whatever is added has to be removed before it dies. LateFrame simulates with
 * or without a renderer. Render first refreshes the static batches, then sets the environment and
 * submits geometry and lights, and only then renders the cameras, each of which draws from those
 * same queues.
 */
#include "engine/render/RenderWorld.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {
Renderer* g_renderer = nullptr;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  // Adding an item twice must not draw or simulate it twice.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

void RenderWorld::SetRenderer(Renderer* renderer) { g_renderer = renderer; }
Renderer* RenderWorld::GetRenderer() { return g_renderer; }

RenderWorld& RenderWorld::Of(Scene& scene) { return scene.GetOrAddSystem<RenderWorld>(); }

void RenderWorld::Add(Renderable* r) {
  AddOnce(_renderables, r);
  if (r->IsStatic()) _staticDirty = true;
}
void RenderWorld::Remove(Renderable* r) {
  std::erase(_renderables, r);
  if (r->IsStatic()) _staticDirty = true;
}
void RenderWorld::Add(Camera* c) { AddOnce(_cameras, c); }
void RenderWorld::Remove(Camera* c) { std::erase(_cameras, c); }
void RenderWorld::Add(Light* l) { AddOnce(_lights, l); }
void RenderWorld::Remove(Light* l) { std::erase(_lights, l); }

// A tagged camera wins at once. Otherwise the lowest Depth does, the earlier registered one on a
// tie, which is also the camera the stable sort in Render puts first.
Camera* RenderWorld::MainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : _cameras) {
    if (c->GetGameObject()->Tag() == "MainCamera") return c;
    if (!best || c->Depth < best->Depth) best = c;
  }
  return best;
}

// Without a renderer it assumes 1280x720, so visibility tests still have a shape to work with; a
// camera half the width then gets 640 / 720, about 0.89.
float RenderWorld::Aspect(const Camera& camera) const {
  const float w = g_renderer ? float(g_renderer->TargetWidth()) : 1280.0f;
  const float h = g_renderer ? float(g_renderer->TargetHeight()) : 720.0f;
  return (w * camera.Viewport.z) / std::max(h * camera.Viewport.w, 1.0f);
}

bool RenderWorld::IsVisibleToAnyCamera(const Bounds& worldBounds) const {
  return std::any_of(_cameras.begin(), _cameras.end(), [&](const Camera* c) {
    return c->GetView().GetFrustum(Aspect(*c)).Intersects(worldBounds);
  });
}

void RenderWorld::LateFrame(float dt) {
  const auto renderables = _renderables;  // a simulation may switch renderers off
  for (Renderable* r : renderables) r->Simulate(dt);
}

void RenderWorld::RebuildStatic() {
  _static.Clear();
  for (Renderable* r : _renderables) {
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    // Static renderables passed over here are not drawn, since Render leaves the static ones out
    // of its submit loop.
    if (!mr || !mr->IsStatic() || !mr->GetMesh() || mr->Materials().empty()) continue;
    const glm::mat4 model = mr->GetTransform().LocalToWorldMatrix();
    const auto& materials = mr->Materials();
    for (std::size_t i = 0; i < mr->GetMesh()->SubmeshCount(); ++i) {
      // Submeshes beyond the last material reuse it: with two materials, submesh 3 takes index 1.
      // A null slot leaves its submesh out of the batch.
      const auto& material = materials[std::min(i, materials.size() - 1)];
      if (material) _static.Add(mr->GetMesh(), material, model, i, mr->CastShadows());
    }
  }
  _static.Build();
  _staticDirty = false;
}

void RenderWorld::Render() {
  Renderer* renderer = g_renderer;
  if (!renderer || !renderer->IsReady() || _cameras.empty()) return;
  if (_staticDirty || _static.NeedsRebuild()) RebuildStatic();

  // Works on a copy, so a directional light overrides the sun for this frame only and the scene's
  // own settings return once it is gone.
  RenderEnvironment environment = _environment;
  for (const Light* l : _lights) {
    if (l->Kind != LightKind::Directional) continue;
    environment.SunDirection = l->GetTransform().Forward();
    environment.SunColor = l->LightColor;
    environment.SunIntensity = l->Intensity;
    // The first registered directional light is the sun; further ones have no effect, as the
    // submit loop below skips them too.
    break;
  }
  renderer->Environment() = environment;
  renderer->BeginFrame();
  _static.Submit(*renderer);
  for (Renderable* r : _renderables)
    if (!r->IsStatic()) r->Submit(*renderer);
  for (const Light* l : _lights)
    if (l->Kind != LightKind::Directional) renderer->SubmitLight(l->GetData());

  // Sorts a copy to keep the registration order, which decides between cameras of equal Depth here
  // and in MainCamera.
  std::vector<Camera*> cameras = _cameras;
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth < b->Depth; });
  for (const Camera* c : cameras) renderer->RenderCamera(c->GetView());
  renderer->EndFrame();
}

}  // namespace engine
