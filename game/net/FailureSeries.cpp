/*
 * Compares a failure only with the one before it: errors A, A, B, A begin three series.
 */
#include "game/net/FailureSeries.hpp"

namespace game {

bool FailureSeries::Begins(const std::string& error) {
  const bool begins = _failures == 0 || error != _lastError;
  ++_failures;
  _lastError = error;
  return begins;
}

void FailureSeries::Clear() {
  _failures = 0;
  _lastError.clear();
}

}  // namespace game
