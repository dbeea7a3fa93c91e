/*
 * Derives a scene's load name from its stored path and maps the asset's fields to their keys.
 */
#include "game/foundation/SceneReferences.hpp"

namespace game {

std::string SerializableScene::SceneName() const {
  std::string name = _scenePath;
  // Folders go first, so a dot in a folder name is not taken for the extension:
  // "Scenes/v1.2/Lobby.scene" gives "Lobby".
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

void SceneReferences::Visit(engine::Archive& a) {
  a.Field("Startup", Startup);
  a.Field("Lobby", Lobby);
  a.Field("Gameplay", Gameplay);
  a.Field("CarPhoto", CarPhoto);
  a.Field("WheelPhoto", WheelPhoto);
  a.Field("TestSpeed", TestSpeed);
}

}  // namespace game
