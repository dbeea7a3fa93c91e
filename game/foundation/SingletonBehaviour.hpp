#pragma once
// A component singleton found in (or added to) the loaded scenes on first access.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeName.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  static T* Instance() {
    if (!_created) CreateInstance();
    return _instance.Get();
  }
  // The instance if one has been made or found already; never makes one.
  static T* ExistingInstance() { return _created ? _instance.Get() : nullptr; }

  // True: the instance's scene object survives scene loads.
  virtual bool Persistent() const = 0;

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (_instance) {
      if (Persistent()) engine::DontDestroyOnLoad(GetGameObject());
      if (_instance.Get() != self) engine::Destroy(GetGameObject());
      return;
    }
    if (Persistent()) {
      CreateInstance();
      engine::DontDestroyOnLoad(GetGameObject());
    }
    OnSingletonAwake();
  }

  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) {
      _created = false;
      _destroyed = true;
    }
  }

 protected:
  // Awake for the kept instance.
  virtual void OnSingletonAwake() {}

 private:
  static void CreateInstance() {
    if (_destroyed) return;
    RegisterReset();
    auto& runtime = engine::Runtime::Get();
    std::vector<T*> found = runtime.PersistentScene().FindObjectsOfType<T>();
    for (T* t : runtime.ActiveScene().FindObjectsOfType<T>()) found.push_back(t);
    if (!found.empty()) {
      if (found.size() > 1) {
        engine::log::Warning(
            "There is more than one instance of Singleton of type '{0}'. Keeping the first one. Destroying the others.",
            engine::ClassName<T>());
        for (std::size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]->GetGameObject());
      }
      _instance = found.front();
      found.front()->GetGameObject()->SetActive(true);
    } else {
      // No class carries a template resource name: the object starts empty.
      engine::GameObject* object = runtime.ActiveScene().CreateObject(engine::ClassName<T>());
      if (!_instance) {
        T* component = object->GetComponent<T>();
        _instance = component ? component : object->AddComponent<T>();
      }
    }
    _created = true;
    _destroyed = false;
  }

  static void RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    SingletonRegistry::AddReset([] {
      _instance.Reset();
      _created = false;
      _destroyed = false;
      registered = false;
    });
  }

  static inline engine::Ref<T> _instance;
  static inline bool _created = false;
  static inline bool _destroyed = false;
};

}  // namespace game
