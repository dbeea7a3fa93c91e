#pragma once
// A component that puts something on screen: meshes, lines, trails, particles.
// It registers with its scene's RenderWorld while enabled.
#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

class Renderer;

class Renderable : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Hands this frame's geometry to the renderer.
  virtual void Submit(Renderer& renderer) = 0;
  // Once per frame after LateUpdate (particles move, trails grow).
  virtual void Simulate(float /*deltaTime*/) {}
  virtual Bounds WorldBounds() const = 0;
  // Static renderers are merged into the scene's batches instead.
  virtual bool IsStatic() const { return false; }

  // Inside the view of any camera of its scene right now.
  bool IsVisible() const;
};

}  // namespace engine
