#pragma once
// The offerwall: offers that pay hard currency. No offer provider exists on a
// desktop, so the store builds that have one get the emulated offerwall: a
// message, then 200 hard currency; every other store hides the button.
namespace game {

class Offerwall {
 public:
  static constexpr int EmulatedReward = 200;
  static bool IsAvailable();
  static void Open();
};

}  // namespace game
