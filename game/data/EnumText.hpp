#pragma once
// An enumeration value for log lines: its member name, or its number when it has none.
#include <string>
#include <type_traits>

#include "engine/core/EnumNames.hpp"

namespace game {

template <class E>
  requires std::is_enum_v<E>
std::string EnumText(E value) {
  const std::string_view name = engine::EnumToName(value);
  if (!name.empty()) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

}  // namespace game
