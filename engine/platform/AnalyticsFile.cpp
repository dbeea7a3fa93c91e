/*
 * Appends consented events to a local file as JSON lines stamped in UTC, reopening the file for
 * each event.
 */
#include "engine/platform/AnalyticsFile.hpp"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace engine::platform {

bool AnalyticsFile::Write(const std::string& name, const std::map<std::string, std::string>& params) {
  if (!_consent) return false;
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // Starting params as an empty object makes an event without parameters write {} rather than
  // null.
  nlohmann::json line = {{"time", stamp}, {"event", name}, {"params", nlohmann::json::object()}};
  for (const auto& [key, value] : params) line["params"][key] = value;
  // Append mode keeps earlier events; a failed open is logged and reported as false.
  std::ofstream out(_path, std::ios::app);
  if (!out) {
    log::Warning("[AnalyticsFile::Write] Cannot write '{0}'", _path);
    return false;
  }
  // Invalid UTF-8 from outside becomes U+FFFD rather than an exception.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  return static_cast<bool>(out);
}

}  // namespace engine::platform
