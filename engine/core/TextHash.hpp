#pragma once
// A hash for maps keyed by text that also looks up by std::string_view, without
// making a std::string for every lookup.
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace engine
