#pragma once
// The objects that live for the whole run, under one scene-surviving root:
// the ads alert view and the web-portal SDK objects, switched on by store.
#include "engine/core/GameObject.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"

namespace game {

class DontDestroySceneContext : public LocalSingletonBehaviour<DontDestroySceneContext> {
 public:
  void Visit(engine::Archive& a) override;
  void Init();

 private:
  engine::Ref<engine::GameObject> _adsAlertView;
  engine::Ref<engine::GameObject> _yandexGamesSdk;
  engine::Ref<engine::GameObject> _zindoraSdk;
};

}  // namespace game
