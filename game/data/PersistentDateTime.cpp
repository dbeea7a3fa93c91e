/*
 * Writes a date-time as the text of its Unix milliseconds and reads it back in two steps, number
 * first and then date, each with its own failure report.
 */
#include "game/data/PersistentDateTime.hpp"

#include "game/data/StoredText.hpp"
#include "game/data/UnixTimeExtensions.hpp"

namespace game {

std::optional<DateTime> PersistentDateTime::GetValue(const std::string& key, IPersistentDataHandler& handler) {
  const std::string text = handler.GetString(key);
  const auto milliseconds = stored_text::ParseDouble(text);
  if (!milliseconds) return stored_text::ReportUnreadable("PersistentDateTime", key, text);
  // A text can be a valid number and still lie beyond the dates that can be represented.
  if (auto dateTime = UnixTimeExtensions::FromUnixTime(*milliseconds)) return dateTime;
  return stored_text::ReportUnreadable("PersistentDateTime", key, text, "outside the calendar");
}

void PersistentDateTime::SetValue(const std::string& key, const DateTime& value, IPersistentDataHandler& handler) {
  // Whole milliseconds, so the number's plain digits are its exact text.
  handler.SetString(key, std::to_string(value.UnixMilliseconds()));
}

}  // namespace game
