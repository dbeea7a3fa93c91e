/*
 * Gives archives their shared parts that need no data format: float narrowing, a reference hook
 * that ignores its field unless overridden, and failure recording.
 */
#include "engine/core/Archive.hpp"

#include <cctype>
#include <cmath>
#include <limits>

namespace engine {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

float Archive::NarrowToFloat(double d) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (std::isnan(d)) return std::numeric_limits<float>::quiet_NaN();
  // 1e39 is above float's maximum of about 3.4e38, so it becomes infinity.
  if (d > kMax) return std::numeric_limits<float>::infinity();
  if (d < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

void Archive::ReferenceField(std::string_view, GameObject*, std::function<void(GameObject*)>) {}

void Archive::Fail(std::string field, std::string message) {
  // Later failures are dropped, so the error keeps pointing at the first cause.
  if (_error.empty()) _error = field.empty() ? message : "'" + field + "': " + message;
}

}  // namespace engine
