#pragma once
// Short messages over the driving view: the live jump and drift distances,
// a jump too short, a speed trap passed too slowly, the reward just earned
// and the career progress after a checkpoint.
#include <string>

#include "engine/core/Object.hpp"
#include "game/data/IReward.hpp"
#include "game/screens/hud/HudLabel.hpp"

namespace engine {
class Transform;
}

namespace game {

class DashboardView;

class NotificationsView {
 public:
  static constexpr float ShowDuration = 2.5f;
  static constexpr float CareerStartDelay = 1.0f;
  static constexpr float CareerMoveTime = 3.0f;
  static constexpr float CareerDisableDelay = 1.5f;

  explicit NotificationsView(engine::Transform& hud, DashboardView* dashboard);

  void ShowJumpProgress(float metres);
  void ShowDriftProgress(float metres);
  void ShowJumpFail();
  void ShowSpeedFail(float kph);
  void ShowReward(const CommonReward& reward);
  void ShowCareerProgress(int current, int next, int max);
  // Per frame (game time): notices hide after their time, the career bar fills.
  void Update(float dt);

  // "{0:0} {1}" with the player's units.
  static std::string DistanceText(float metres);
  static std::string SpeedText(float kph);

  const HudLabel& Reward() const { return _reward; }
  const HudLabel& Career() const { return _career; }
  const HudLabel& JumpFail() const { return _jumpFail; }
  const HudLabel& SpeedFail() const { return _speedFail; }
  const HudLabel& JumpProgress() const { return _jump; }

 private:
  struct Notice {
    HudLabel* label;
    float left = 0;
  };
  void Show(Notice& notice, const std::string& text);

  HudLabel _jump, _drift, _jumpFail, _speedFail, _reward, _career;
  Notice _jumpFailNotice{&_jumpFail}, _speedFailNotice{&_speedFail}, _rewardNotice{&_reward};
  engine::Ref<DashboardView> _dashboard;
  float _careerTime = -1, _careerFrom = 0, _careerTo = 0, _careerMax = 1;
};

}  // namespace game
