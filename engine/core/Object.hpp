#pragma once
// Base of game objects and components, and handles that test as absent once
// their object has been destroyed.
#include <memory>
#include <type_traits>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // False once the deferred destruction has run.
  bool IsAlive() const { return _alive; }
  // True from the Destroy call on.
  bool IsDestroying() const { return _destroying; }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Scene;
  bool _alive = true;
  bool _destroying = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
    if (object) {
      _weak = static_cast<const Object*>(object)->weak_from_this();
      _raw = object;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    if (!_raw) return nullptr;
    auto locked = _weak.lock();
    return locked && locked->IsAlive() ? _raw : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

 private:
  std::weak_ptr<const Object> _weak;
  T* _raw = nullptr;
};

}  // namespace engine
