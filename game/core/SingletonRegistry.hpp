#pragma once
// Every singleton kind records how to forget its instance, so tests can start clean.
#include <functional>

namespace game {

class SingletonRegistry {
 public:
  static void AddReset(std::function<void()> reset);
  // Drops every singleton instance, newest first.
  static void ResetAll();
};

}  // namespace game
