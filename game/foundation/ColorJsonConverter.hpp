#pragma once
// How a colour member of a stored or catalog record looks: "#RRGGBBAA" in
// upper-case hex (opaque red is "#FF0000FF"); any HTML colour text reads back.
// Declare the member with ColorJsonConverter::Field(a, "color", _color).
#include <string>
#include <string_view>

#include "engine/core/Archive.hpp"
#include "engine/core/Color.hpp"

namespace game {

struct ColorJsonConverter {
  // An unreadable text logs an error and leaves the member as it was.
  static void Field(engine::Archive& a, std::string_view name, engine::Color& color);

  static std::string WriteJson(const engine::Color& color);
  static bool ReadJson(std::string_view text, engine::Color& color);
};

}  // namespace game
