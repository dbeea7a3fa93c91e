#pragma once
// The race logic's screen in tests: remembers what it was asked to show and
// answers prompts the way the test says.
#include <string>
#include <vector>

#include "game/race/RaceUi.hpp"

namespace race_test {

class RaceTestUi : public game::RaceUi {
 public:
  std::vector<std::string> shown;
  std::vector<game::CommonReward> rewards;
  bool acceptDoubling = false;  // "yes" on the doubling window (then the ad plays to the end)

  void ShowReward(const game::CommonReward& reward) override {
    rewards.push_back(reward);
    shown.push_back("reward");
  }
  void ShowCareerProgress(int current, int next, int max) override {
    shown.push_back("career " + std::to_string(current) + "->" + std::to_string(next) + "/" + std::to_string(max));
  }
  void ShowJumpFail() override { shown.push_back("jump-fail"); }
  void ShowSpeedFail(float kph) override { shown.push_back("speed-fail " + std::to_string(int(kph))); }
  void ShowDoubleReward(const game::CommonReward&, Action yes, Action no) override {
    shown.push_back("double-window");
    if (acceptDoubling) yes();
    else no();
  }
  bool Saw(const std::string& what) const {
    for (const auto& s : shown)
      if (s.rfind(what, 0) == 0) return true;
    return false;
  }
};

}  // namespace race_test
