#include "game/foundation/DontDestroyOnLoad.hpp"

#include "engine/core/ComponentRegistry.hpp"

namespace game {

STREETLINE_COMPONENT(DontDestroyOnLoad);

// Awake rather than Start: the startup scene may be replaced before its first Update.
void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

}  // namespace game
