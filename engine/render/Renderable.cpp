/*
 * Ties a component's enabled state to its membership in the scene's RenderWorld and answers
 * visibility through that world.
 */
#include "engine/render/Renderable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/RenderWorld.hpp"

namespace engine {

void Renderable::OnEnable() { RenderWorld::Of(*GetGameObject()->GetScene()).Add(this); }

void Renderable::OnDisable() {
  // Looks the world up without making one, so disabling never creates a world just to leave it.
  if (auto* world = GetGameObject()->GetScene()->GetSystem<RenderWorld>()) world->Remove(this);
}

bool Renderable::IsVisible() const {
  const auto* world = GetGameObject()->GetScene()->GetSystem<RenderWorld>();
  return world && IsActiveAndEnabled() && world->IsVisibleToAnyCamera(WorldBounds());
}

}  // namespace engine
