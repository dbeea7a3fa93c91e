#pragma once
#include <string>

#include "game/foundation/SingletonAsset.hpp"

namespace game {

struct SerializableScene {
  std::string _scenePath;
  // The file name without folders and extension: scenes load by it.
  std::string SceneName() const;
  void Visit(engine::Archive& a) { a.Field("_scenePath", _scenePath); }
};

class SceneReferences : public SingletonAsset<SceneReferences> {
 public:
  static constexpr AssetAttribute Asset{"Settings", "SceneReferences", "json"};
  SerializableScene Startup, Lobby, Gameplay, CarPhoto, WheelPhoto, TestSpeed;
  void Visit(engine::Archive& a) override;
};

}  // namespace game
