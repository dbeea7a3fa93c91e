/*
 * Returns the singleton if it lives in the requested scene, and otherwise creates a new one on an
 * object there.
 */
#include "game/race/RaceScene.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Scene.hpp"

namespace game {

STREETLINE_COMPONENT(RaceScene);

RaceScene& RaceScene::Of(engine::Scene& scene) {
  if (RaceScene* existing = Instance(); existing && existing->GetGameObject()->GetScene() == &scene) return *existing;
  return *scene.CreateObject("RaceScene")->AddComponent<RaceScene>();
}

}  // namespace game
