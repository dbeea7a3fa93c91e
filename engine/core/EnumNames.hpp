/*
 * Maps enum members to names and back through a table that an enum supplies by specialising a
 * trait. The macro writes that specialisation, EnumEntries turns it into a uniform span of 64-bit
 * values and names, and both lookups scan the span in order. An enum without a table gets an empty
 * span, so its lookups find nothing instead of failing to compile. The macro has to appear before
 * the first use of the enum's table.
 */
#pragma once
// Member names of enumerations, for data files that name members instead of numbers.
// Declare at global scope: STREETLINE_ENUM_NAMES(game::Store, {game::Store::GooglePlay, "GooglePlay"}, ...)
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

struct EnumEntry {
  std::int64_t value;
  std::string_view name;
};

template <class E>
struct EnumNames {
  static constexpr bool defined = false;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

template <class E>
std::span<const EnumEntry> EnumEntries() {
  if constexpr (EnumNames<E>::defined) {
    // Built once per enum type; being static, it outlives the span returned over it.
    static const auto table = [] {
      constexpr auto& values = EnumNames<E>::values;
      std::array<EnumEntry, std::size(values)> out{};
      for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {static_cast<std::int64_t>(values[i].first), values[i].second};
      return out;
    }();
    return table;
  } else {
    return {};
  }
}

template <class E>
std::string_view EnumToName(E value) {
  // Where members share a value, the first one listed gives the name.
  for (const auto& entry : EnumEntries<E>())
    if (entry.value == static_cast<std::int64_t>(value)) return entry.name;
  return {};
}

// Exact member name, or (ignoreCase) any letter case.
template <class E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
  for (const auto& entry : EnumEntries<E>())
    if (entry.name == name || (ignoreCase && EqualsIgnoreCase(entry.name, name))) return static_cast<E>(entry.value);
  return std::nullopt;
}

}  // namespace engine

#define STREETLINE_ENUM_NAMES(E, ...)                                      \
  template <>                                                              \
  struct engine::EnumNames<E> {                                            \
    static constexpr bool defined = true;                                  \
    static constexpr std::pair<E, std::string_view> values[] = {__VA_ARGS__}; \
  }
