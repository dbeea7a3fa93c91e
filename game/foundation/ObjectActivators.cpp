/*
 * Switches scene objects on or off by the running platform or the store of the build. Each
 * OnEnable passes its own object, its serialized list and its inverted flag to a static Apply,
 * which looks the current value up in the list and lets ShouldShowFor decide. An empty list
 * therefore hides the object, or shows it when inverted.
 */
#include "game/foundation/ObjectActivators.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/foundation/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(PlatformObjectActivator);
STREETLINE_COMPONENT(StoreObjectActivator);

void PlatformObjectActivator::OnEnable() { Apply(*GetGameObject(), DefineHelper::GetPlatform(), _platforms, _inverted); }

void PlatformObjectActivator::Apply(engine::GameObject& object, Platform platform, const std::vector<Platform>& platforms,
                                    bool inverted) {
  if (platform == Platform::Unknown) return;
  const bool listed = std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
  object.SetActive(ShouldShowFor(listed, inverted));
}

void StoreObjectActivator::OnEnable() { Apply(*GetGameObject(), GameSettings::Instance()->Store, _stores, _inverted); }

void StoreObjectActivator::Apply(engine::GameObject& object, Store store, const std::vector<Store>& stores,
                                 bool inverted) {
  const bool listed = std::find(stores.begin(), stores.end(), store) != stores.end();
  // A GooglePlay build with the list {Amazon} has listed = false, so the object is hidden, or
  // shown if inverted is true.
  object.SetActive(ShouldShowFor(listed, inverted));
}

}  // namespace game
