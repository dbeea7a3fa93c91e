#pragma once
// A plain object created on first access and kept for the whole run.
#include <memory>

#include "game/foundation/SingletonRegistry.hpp"

namespace game {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!_instance) {
      _instance.reset(new T());
      SingletonRegistry::AddReset([] { _instance.reset(); });
    }
    return *_instance;
  }
  static bool Exists() { return static_cast<bool>(_instance); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  friend std::default_delete<T>;
  static inline std::unique_ptr<T> _instance;
};

}  // namespace game
