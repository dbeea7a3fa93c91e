#pragma once
// An observable value set at design time and stored with the settings asset or
// scene object that holds it, as {"_value": ...}. Once that data is loaded,
// Changed is raised with the loaded value so listeners pick it up.
#include "engine/core/Archive.hpp"
#include "game/foundation/ReactiveParameter.hpp"

namespace game {

template <class T>
class SerializableParameter : public ReactiveParameter<T> {
 public:
  using ReactiveParameter<T>::ReactiveParameter;

  void Visit(engine::Archive& a) { a.Field("_value", this->_value); }
  void OnAfterLoad() { this->Changed.Raise(this->_value); }
};

}  // namespace game
