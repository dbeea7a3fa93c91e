#pragma once
// Archive support for Ref<T> fields: references inside one template or scene.
#include <type_traits>

#include "engine/core/Archive.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

template <class T>
void Archive::Field(std::string_view name, Ref<T>& ref) {
  GameObject* current = nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    current = ref.Get();
  } else {
    if (T* target = ref.Get()) current = target->GetGameObject();
  }
  ReferenceField(name, current, [&ref](GameObject* go) {
    if constexpr (std::is_base_of_v<GameObject, T>) {
      ref = go;
    } else {
      ref = go ? go->GetComponent<T>() : nullptr;
    }
  });
}

}  // namespace engine
