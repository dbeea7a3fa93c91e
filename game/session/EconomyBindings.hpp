#pragma once

namespace game {

// Installs the economy services the session owns, each on its own: the bank
// and reward windows and the browser. Rewarded ads and the rate-us link are
// installed by their owners. Runs once at start, before any window opens.
class EconomyBindings {
 public:
  static void Install();
};

}  // namespace game
