/*
 * Turns a templated button into a live status display for the daily reward. Awake builds the extra
 * elements once; from then on Refresh is the one place that writes to them, reading UserDaily and
 * the daily catalog afresh each time. While the component is enabled, Refresh is driven by the
 * global timer's tick and by UserDaily's ItemReceived event.
 */
#include "game/screens/lobby/DailyButton.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserDaily.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GlobalTimer.hpp"
#include "game/ui/UiStyle.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(DailyButton);

void DailyButton::Awake() {
  _button = GetComponent<engine::UiButton>();
  if (_button) _click = _button->Clicked.Subscribe([] {
    if (auto* windows = WindowsController::Instance()) windows->Show(WindowType::Daily);
  });
  // The template's plain label becomes the title; icon, amount and badge are added here.
  if (engine::Transform* label = GetTransform().Find("Label")) {
    _titleLabel = label->GetGameObject()->GetComponent<engine::UiText>();
    // The title takes the lower half of the button, right of the icon; the amount created below
    // gets the upper half over the same width.
    auto& rect = *label->GetGameObject()->GetComponent<engine::RectTransform>();
    rect.SetAnchors({0.35f, 0}, {1, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    if (_titleLabel) _titleLabel->SetFontSize(26);
  }
  engine::GameObject* icon = engine::UiFactory::CreateElement("Icon", GetTransform(), {64, 64});
  auto& iconRect = engine::UiFactory::Rect(*icon);
  iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect.SetAnchoredPosition({56, 0});
  _rewardIcon = engine::UiFactory::AddImage(*icon, "T_Cash", UiStyle::Text);
  // The icon lies on top of the button, so it must not catch the pointer; the amount and the badge
  // are set the same way.
  _rewardIcon->SetRaycastTarget(false);
  engine::GameObject* amount = engine::UiFactory::CreateElement("Amount", GetTransform(), {0, 0});
  auto& amountRect = engine::UiFactory::Rect(*amount);
  amountRect.SetAnchors({0.35f, 0.5f}, {1, 1});
  amountRect.SetSizeDelta({0, 0});
  _rewardLabel = engine::UiFactory::AddText(*amount, "", 34, UiStyle::Text);
  _rewardLabel->SetBold(true);
  _rewardLabel->SetRaycastTarget(false);
  _alertObject = engine::UiFactory::CreateElement("Badge", GetTransform(), {34, 34});
  auto& badgeRect = engine::UiFactory::Rect(*_alertObject);
  badgeRect.SetAnchors({1, 1}, {1, 1});
  // Anchored to the top right corner and moved 12 units inwards on both axes.
  badgeRect.SetAnchoredPosition({-12, -12});
  engine::UiFactory::AddImage(*_alertObject, "Circle", engine::Color(0.95f, 0.25f, 0.25f, 1))->SetRaycastTarget(false);
}

// The immediate Refresh brings the display up to date after a time disabled, without waiting for
// the next tick.
void DailyButton::OnEnable() {
  if (auto* timer = GlobalTimer::Instance()) _tick = timer->Tick.Subscribe([this] { Refresh(); });
  _received = UserDaily::Instance().ItemReceived.Subscribe([this] { Refresh(); });
  Refresh();
}

// Drops both subscriptions, whose callbacks use `this`, so a disabled button does no work. The
// click subscription from Awake stays.
void DailyButton::OnDisable() {
  _tick.Reset();
  _received.Reset();
}

std::string DailyButton::TitleText() {
  UserDaily& daily = UserDaily::Instance();
  const std::int64_t day = UserDaily::RewardFrequency.count();
  // Time passed since the current waiting period began, which is one period before NextItemTime.
  // It equals `day` exactly when the reward falls due and is negative if the clock stands before
  // the period's start.
  const std::int64_t since = daily.Now().UnixMilliseconds() - (daily.NextItemTime().UnixMilliseconds() - day);
  if (since > day) return LocalizationController::Get("ui.receive");
  // A clock set back shows at most a full day to wait.
  const std::int64_t left = std::clamp<std::int64_t>(day - since, 0, day - 1) / 1000;
  // With 3,725,000 ms to go, `left` is 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 =
  // 5, shown as 01:02:05.
  return fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

bool DailyButton::BadgeShown() const { return _alertObject && _alertObject->ActiveSelf(); }

void DailyButton::Refresh() {
  UserDaily& daily = UserDaily::Instance();
  // Before the daily data is loaded the elements keep what they show; a later tick tries again.
  if (!daily.IsInitialized()) return;
  if (_alertObject) _alertObject->SetActive(daily.NextItemAvailable());
  // If the catalog has no item for the next id, the icon and amount stay as they are, while the
  // badge and title are still updated.
  if (const DailyItem* next = GameCatalogs::Instance().Daily().Items().Find(daily.NextItemId())) {
    const CommonReward reward = CommonReward::From(*next);
    if (_rewardIcon) {
      const std::string icon = RewardsHelper::GetRewardIcon(reward);
      if (!icon.empty()) _rewardIcon->SetSprite(icon);
    }
    if (_rewardLabel) _rewardLabel->SetText(fmt::format("{0}", reward.ItemsCount));
  }
  if (_titleLabel) _titleLabel->SetText(TitleText());
}

}  // namespace game
