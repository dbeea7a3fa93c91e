/*
 * A button that pays a reward for watching an ad, or on a cooldown for players with the no-ads
 * flag. Create builds the widgets, and Init must follow to bind the reward and the stored time of
 * the last claim; until then Click and UpdateView do nothing. Click hands the payout to the ad
 * viewer, and UpdateView, run on each global tick while enabled, turns the stored time into a
 * label and a clickable state.
 */
#include "game/screens/dialogs/AdsRewardButton.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/ads/AdvertisingViewer.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/catalogs/RewardItem.hpp"
#include "game/data/PersistentDateTime.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GlobalTimer.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(AdsRewardButton);

namespace {

// Counts as false until the user data is initialized, so the button then offers the ad.
bool HaveNoAds() { return UserData::Instance().IsInitialized() && UserData::Instance().HaveNoAds().Value(); }

}  // namespace

// Sizes follow from the arguments: at 300 by 96 the icon is 52.8 square, centred 43.2 from the
// left, and the texts start at 105. The amount fills the upper half and the title the lower, both
// stretched by their anchors with a zero size delta.
AdsRewardButton* AdsRewardButton::Create(engine::Transform& parent, const std::string& name, float width, float height) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, {width, height});
  engine::UiImage* image = engine::UiFactory::AddImage(*object, "Rounded", engine::Color(0.165f, 0.184f, 0.231f, 1));
  image->SetType(engine::UiImageType::Sliced);
  auto* view = object->AddComponent<AdsRewardButton>();
  view->_button = object->AddComponent<engine::UiButton>();
  view->_click = view->_button->Clicked.Subscribe([view] { view->Click(); });
  engine::GameObject* icon = engine::UiFactory::CreateElement("Icon", object->GetTransform(), {height * 0.55f, height * 0.55f});
  auto& iconRect = engine::UiFactory::Rect(*icon);
  iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
  iconRect.SetAnchoredPosition({height * 0.45f, 0});
  view->_rewardImage = engine::UiFactory::AddImage(*icon, "T_Cash", UiStyle::Text);
  view->_rewardImage->SetRaycastTarget(false);
  engine::GameObject* amount = engine::UiFactory::CreateElement("Amount", object->GetTransform(), {0, 0});
  auto& amountRect = engine::UiFactory::Rect(*amount);
  amountRect.SetAnchors({0.35f, 0.5f}, {1, 1});
  amountRect.SetSizeDelta({0, 0});
  view->_rewardLabel = engine::UiFactory::AddText(*amount, "", 32, UiStyle::Text);
  view->_rewardLabel->SetBold(true);
  view->_rewardLabel->SetRaycastTarget(false);
  engine::GameObject* title = engine::UiFactory::CreateElement("Title", object->GetTransform(), {0, 0});
  auto& titleRect = engine::UiFactory::Rect(*title);
  titleRect.SetAnchors({0.35f, 0}, {1, 0.5f});
  titleRect.SetSizeDelta({0, 0});
  view->_titleLabel = engine::UiFactory::AddText(*title, "", 26, UiStyle::Accent);
  view->_titleLabel->SetRichText(true);
  view->_titleLabel->SetRaycastTarget(false);
  return view;
}

// Keeps the addresses of both arguments, so they must outlive the button and also an ad it has
// started. When the reward has no icon, the cash sprite from Create stays.
void AdsRewardButton::Init(const RewardItem& reward, PersistentDateTime& time) {
  _reward = &reward;
  _time = &time;
  const CommonReward common = CommonReward::From(reward);
  if (const std::string icon = RewardsHelper::GetRewardIcon(common); !icon.empty()) _rewardImage->SetSprite(icon);
  _rewardLabel->SetText(fmt::format("+{0}", common.ItemsCount));
  _isInited = true;
  UpdateView();
}

void AdsRewardButton::Click() {
  if (!_isInited) return;
  // Copied so that the callback does not touch this button, which may be gone by the time the ad
  // ends.
  const RewardItem* reward = _reward;
  PersistentDateTime* time = _time;
  AdvertisingViewer::Instance().ShowRewarded(
      [reward, time] {
        // The cooldown starts only for players with the no-ads flag; others pay with an ad each
        // time.
        if (HaveNoAds()) time->SetValue(DateTime::Now());
        RewardsHelper::AddReward(*reward);
      },
      {});
  // Shows the cooldown at once if the reward was already paid during the call; otherwise a later
  // tick does.
  UpdateView();
}

void AdsRewardButton::OnEnable() {
  if (auto* timer = GlobalTimer::Instance()) _tick = timer->Tick.Subscribe([this] { UpdateView(); });
  UpdateView();
}

// Dropping the subscription stops the ticks while disabled; OnEnable subscribes again and
// refreshes the label at once.
void AdsRewardButton::OnDisable() { _tick.Reset(); }

const std::string& AdsRewardButton::Title() const {
  static const std::string none;
  return _titleLabel ? _titleLabel->Text() : none;
}

// The guard matters because OnEnable can call this before Init has set _time.
void AdsRewardButton::UpdateView() {
  if (!_isInited) return;
  if (!HaveNoAds()) {
    _titleLabel->SetText(fmt::format("{0} {1}", TextAtlasNames::Ads, LocalizationController::Get("ui.free")));
    _button->SetInteractable(true);
    return;
  }
  const SettingsObject* settings = GameCatalogs::Instance().Settings().Items();
  // The setting is taken as seconds and turned into milliseconds to match the clock values below.
  // Without settings the delay is 0.
  const std::int64_t delay = settings ? settings->AdsRewardDelay.count() * 1000 : 0;
  const std::int64_t since = DateTime::Now().UnixMilliseconds() - _time->Value().UnixMilliseconds();
  if (since > delay) {
    _titleLabel->SetText(LocalizationController::Get("ui.free"));
    _button->SetInteractable(true);
    return;
  }
  // With a delay of 3600 s and 90.5 s gone, 3509 whole seconds are left, shown as 00:58:29. Hours
  // do not wrap at 24.
  const std::int64_t left = (delay - since) / 1000;
  _titleLabel->SetText(fmt::format("{:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60));
  _button->SetInteractable(false);
}

}  // namespace game
