#pragma once
// How a date-time member of a stored record looks: a JSON number, its
// milliseconds since 1970-01-01 00:00:00 (no time-zone conversion).
// Declare the member with DateTimeJsonConverter::Field(a, "date", _date).
#include <string_view>

#include "engine/core/Archive.hpp"
#include "game/data/DateTime.hpp"

namespace game {

struct DateTimeJsonConverter {
  // A number outside the calendar fails the read like any other bad member.
  static void Field(engine::Archive& a, std::string_view name, DateTime& dateTime);
};

}  // namespace game
