#pragma once
// Date-times as milliseconds since 1970-01-01 00:00:00, the form they take in
// stored texts and JSON. No time-zone conversion: a wall-clock value stays the
// same wall-clock value.
#include <optional>

#include "game/data/DateTime.hpp"

namespace game {

struct UnixTimeExtensions {
  static double ToUnixTime(const DateTime& dateTime);
  // Rounded to the nearest millisecond; nullopt for NaN, infinities and values
  // outside the years 1..9999.
  static std::optional<DateTime> FromUnixTime(double milliseconds);
};

}  // namespace game
