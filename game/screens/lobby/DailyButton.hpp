#pragma once
// The lobby's way to the daily calendar: the next day's reward, a badge while
// it is due, and the time left until it is.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class DailyButton : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  // "Receive" once due, else the time left as hh:mm:ss.
  static std::string TitleText();
  bool BadgeShown() const;

 private:
  engine::UiButton* _button = nullptr;
  engine::GameObject* _alertObject = nullptr;
  engine::UiImage* _rewardIcon = nullptr;
  engine::UiText *_rewardLabel = nullptr, *_titleLabel = nullptr;
  engine::Subscription _click, _tick, _received, _language;
};

}  // namespace game
