#pragma once
// Collapses a run of like failures into one log line: a request retried every
// few seconds against a server that is down says so once, not once a try.
#include <string>

namespace game {

class FailureSeries {
 public:
  // Counts the failure; true when it starts a series (the first failure, or
  // one whose error differs from the last), the one worth a line of its own.
  bool Begins(const std::string& error);
  // Failures since the last Clear.
  int Failures() const { return _failures; }
  void Clear();

 private:
  std::string _lastError;
  int _failures = 0;
};

}  // namespace game
