#pragma once
// An observable value that lives for the run only. Changed is raised only when
// the value really changes.
#include <utility>

#include "engine/core/Event.hpp"

namespace game {

template <class T>
class ReactiveParameter {
 public:
  engine::Event<const T&> Changed;

  explicit ReactiveParameter(T defaultValue = T{}) : _defaultValue(defaultValue), _value(std::move(defaultValue)) {}
  ReactiveParameter(const ReactiveParameter&) = delete;
  ReactiveParameter& operator=(const ReactiveParameter&) = delete;

  const T& Value() const { return _value; }
  void SetValue(T value) {
    if (value == _value) return;
    _value = std::move(value);
    Changed.Raise(_value);
  }
  const T& DefaultValue() const { return _defaultValue; }

 protected:
  T _defaultValue;
  T _value;
};

}  // namespace game
