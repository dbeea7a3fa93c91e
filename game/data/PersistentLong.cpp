/*
 * Keeps a 64-bit integer as text, since the handler's own integers hold only 32 bits.
 */
#include "game/data/PersistentLong.hpp"

#include "game/data/StoredText.hpp"

namespace game {

std::optional<std::int64_t> PersistentLong::GetValue(const std::string& key, IPersistentDataHandler& handler) {
  const std::string text = handler.GetString(key);
  // Text that does not parse is reported with its key instead of passing as 0.
  if (auto value = stored_text::ParseInt64(text)) return value;
  return stored_text::ReportUnreadable("PersistentLong", key, text);
}

void PersistentLong::SetValue(const std::string& key, const std::int64_t& value, IPersistentDataHandler& handler) {
  handler.SetString(key, std::to_string(value));
}

}  // namespace game
