#pragma once
// The four upgrade factors of a car at its bought levels: the garage's
// catalog record of each level, read from the profile. All 1 for a stock car.

namespace game {

struct CarUpgrades {
  float Engine = 1;
  float Transmission = 1;
  float Suspension = 1;
  float Tires = 1;
};

}  // namespace game
