/*
 * Passes a date through an archive as a number of milliseconds. When loading, the date is replaced
 * only after the number has been read and found to lie within the calendar.
 */
#include "game/data/DateTimeJsonConverter.hpp"

#include <string>

#include "game/data/UnixTimeExtensions.hpp"

namespace game {

void DateTimeJsonConverter::Field(engine::Archive& a, std::string_view name, DateTime& dateTime) {
  double milliseconds = UnixTimeExtensions::ToUnixTime(dateTime);
  if (a.IsSaving()) {
    a.Field(name, milliseconds);
    return;
  }
  // A missing member is no error: the date keeps the value it had before the read.
  if (!a.Has(name)) return;
  a.Field(name, milliseconds);
  if (a.Failed()) return;
  if (const auto read = UnixTimeExtensions::FromUnixTime(milliseconds)) dateTime = *read;
  else a.Fail(std::string(name), "date outside the calendar");
}

}  // namespace game
