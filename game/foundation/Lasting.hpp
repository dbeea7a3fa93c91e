#pragma once
// State of the whole run that is not a singleton (a hook the session sets, a
// flag, an event of the whole run) still belongs to the singleton registry:
// every ResetAll puts it back to its start, so each test starts clean.
#include <type_traits>
#include <utility>

#include "engine/core/Event.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {

template <class T>
class LastingValue {
 public:
  LastingValue() : LastingValue(T{}) {}
  template <class U>
  explicit LastingValue(U&& initial) : _initial(std::forward<U>(initial)), _value(_initial) {
    SingletonRegistry::AddLastingReset([this] { _value = _initial; });
  }
  LastingValue(const LastingValue&) = delete;
  LastingValue& operator=(const LastingValue&) = delete;

  LastingValue& operator=(T value) {
    _value = std::move(value);
    return *this;
  }
  operator T&() { return _value; }
  operator const T&() const { return _value; }
  T& Get() { return _value; }
  const T& Get() const { return _value; }

  // For hooks: a set hook tests true and calls through.
  explicit operator bool() const
    requires(!std::is_arithmetic_v<T>)
  {
    return static_cast<bool>(_value);
  }
  template <class... A>
  decltype(auto) operator()(A&&... args) const {
    return _value(std::forward<A>(args)...);
  }

 private:
  T _initial;
  T _value;
};

template <class... Args>
class LastingEvent : public engine::Event<Args...> {
 public:
  LastingEvent() {
    SingletonRegistry::AddLastingReset([this] { this->Clear(); });
  }
};

}  // namespace game
