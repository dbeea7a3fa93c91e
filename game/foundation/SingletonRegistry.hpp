#pragma once
// Every singleton kind records how to forget its instance, so tests can start clean.
#include <functional>

namespace game {

class SingletonRegistry {
 public:
  // Runs at the next ResetAll only (the instance registers again when it is made again).
  static void AddReset(std::function<void()> reset);
  // Runs at every ResetAll: for state that is made once and lives on.
  static void AddLastingReset(std::function<void()> reset);
  // Drops every singleton instance, newest first, then puts lasting state back to its start.
  static void ResetAll();
};

// Process-wide state of a service, made on first use and put back to `T{}` by every ResetAll.
template <class T>
T& LastingState() {
  static T* state = [] {
    static T instance;
    SingletonRegistry::AddLastingReset([] { instance = T{}; });
    return &instance;
  }();
  return *state;
}

}  // namespace game
