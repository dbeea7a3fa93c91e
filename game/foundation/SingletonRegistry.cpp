/*
 * Keeps one list of one-shot resets and one of lasting resets, and runs both in ResetAll.
 */
#include "game/foundation/SingletonRegistry.hpp"

#include <vector>

namespace game {
namespace {
// A function-local static is built on first use, so statics in other files can register during
// their own initialization.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
std::vector<std::function<void()>>& LastingResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void SingletonRegistry::AddReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::AddLastingReset(std::function<void()> reset) { LastingResets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll() {
  // The list is moved out before the walk, so a reset that registers again does not change the
  // vector being iterated.
  auto resets = std::move(Resets());
  Resets().clear();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
  for (auto& reset : LastingResets()) reset();
}

}  // namespace game
