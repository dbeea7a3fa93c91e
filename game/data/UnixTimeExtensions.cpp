#include "game/data/UnixTimeExtensions.hpp"

#include <cmath>

namespace game {

double UnixTimeExtensions::ToUnixTime(const DateTime& dateTime) {
  return static_cast<double>(dateTime.UnixMilliseconds());
}

std::optional<DateTime> UnixTimeExtensions::FromUnixTime(double milliseconds) {
  const double rounded = std::round(milliseconds);
  // Checked in double first: converting an out-of-range double to an integer is undefined.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 1e15) return std::nullopt;
  return DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(rounded));
}

}  // namespace game
