#pragma once
// A component singleton registered by the scene that is loaded now; a second
// one loaded while the first lives is destroyed.
#include "engine/core/GameObject.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {

template <class T>
class LocalSingletonBehaviour : public engine::Component {
 public:
  static T* Instance() { return _instance.Get(); }

  void Awake() final {
    if (_instance && _instance.Get() != static_cast<T*>(this)) {
      engine::Destroy(GetGameObject());
      return;
    }
    if (!_registered) {
      _registered = true;
      SingletonRegistry::AddReset([] {
        _instance.Reset();
        _registered = false;
      });
    }
    _instance = static_cast<T*>(this);
    OnAwake();
  }

 protected:
  virtual void OnAwake() {}

 private:
  static inline engine::Ref<T> _instance;
  static inline bool _registered = false;
};

}  // namespace game
