/*
 * Builds the shared wait objects, caching one per duration so that repeated waits reuse it.
 */
#include "game/foundation/Yielders.hpp"

#include <unordered_map>

namespace game {

const engine::EndOfFrame Yielders::EndOfFrame{};
const engine::WaitForFixedUpdate Yielders::FixedUpdate{};

// The returned reference stays valid as the cache grows: entries are not erased, and unordered_map
// keeps its elements in place when it rehashes.
const engine::WaitForSeconds& Yielders::WaitForSeconds(float seconds) {
  // Keyed by the exact float value.
  static std::unordered_map<float, engine::WaitForSeconds> cache = [] {
    std::unordered_map<float, engine::WaitForSeconds> m;
    m.reserve(100);
    return m;
  }();
  auto it = cache.find(seconds);
  if (it == cache.end()) it = cache.emplace(seconds, engine::WaitForSeconds{seconds}).first;
  return it->second;
}

}  // namespace game
