#pragma once
// The floating sign of a jump, speed trap or race: a header (the distance or
// speed to beat, the race's name) over the reward.
#include <string>

#include "engine/core/Component.hpp"

namespace game {

class RaceUi;

class CheckPointBanner : public engine::Component {
 public:
  static constexpr float Height = 7.5f;
  static constexpr float VisibleDistance = 260;

  void SetHeaderLabel(const std::string& text);
  void SetRewardLabel(const std::string& text);
  const std::string& Header() const { return _header; }
  const std::string& RewardText() const { return _reward; }
  void OnDisable() override;
  void OnEnable() override { Refresh(); }
  // The screen may come after the banner was filled: it is told again once it is there.
  void Update() override;

 private:
  void Refresh();
  std::string _header, _reward;
  const RaceUi* _shownOn = nullptr;
};

}  // namespace game
