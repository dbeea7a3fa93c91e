/*
 * Builds a calendar card out of stacked image layers and labels, then switches those layers on and
 * off to show the day's state. Create runs Build before Init, because Init uses the pieces without
 * null checks. Init derives the state from UserDaily; a click moves the card to received on its
 * own and then raises Clicked for the owner to do the granting. The pulse runs only while the day
 * is available.
 */
#include "game/screens/lobby/DailyItemView.hpp"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/catalogs/DailyItem.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserDaily.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/UiStyle.hpp"

namespace game {

STREETLINE_COMPONENT(DailyItemView);

namespace {

constexpr glm::vec2 kSize{200, 250};

// Adds a non-clickable image under `parent`. A zero size means the layer stretches over the whole
// parent, and `at` is then ignored; otherwise it has a fixed size at that offset. Images start as
// sliced, so callers with pictures that must not be sliced set Simple afterwards.
engine::UiImage* Layer(engine::Transform& parent, const char* name, const char* sprite, engine::Color color,
                       glm::vec2 size = {0, 0}, glm::vec2 at = {0, 0}) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, size);
  auto& rect = engine::UiFactory::Rect(*object);
  if (size == glm::vec2(0, 0)) rect.Stretch();
  else rect.SetAnchoredPosition(at);
  engine::UiImage* image = engine::UiFactory::AddImage(*object, sprite, color);
  image->SetType(engine::UiImageType::Sliced);
  image->SetRaycastTarget(false);
  return image;
}

engine::UiText* Label(engine::Transform& parent, const char* name, glm::vec2 at, float fontSize) {
  engine::GameObject* object = engine::UiFactory::CreateElement(name, parent, {kSize.x - 16, 50});
  engine::UiFactory::Rect(*object).SetAnchoredPosition(at);
  engine::UiText* text = engine::UiFactory::AddText(*object, "", fontSize, UiStyle::Text);
  text->SetRaycastTarget(false);
  text->SetBold(true);
  return text;
}

}  // namespace

// The view keeps a pointer to `item`, so the item must outlive it.
DailyItemView* DailyItemView::Create(engine::Transform& parent, const DailyItem& item) {
  engine::GameObject* object = engine::UiFactory::CreateElement(fmt::format("Day{0}", item.Id), parent, kSize);
  auto* view = object->AddComponent<DailyItemView>();
  view->Build();
  view->Init(item);
  return view;
}

// The order of creation is the stacking order: the outline goes first so that the card covers all
// but its rim, and the labels and icons come after the backgrounds.
void DailyItemView::Build() {
  auto& root = GetTransform();
  // The outline is a rim of accent colour just outside the card.
  _outlineImage = Layer(root, "Outline", "Rounded", UiStyle::Accent);
  auto& rim = *_outlineImage->GetGameObject()->GetComponent<engine::RectTransform>();
  // On a stretched rect the size delta is added to the parent's size, so the outline is 14 units
  // larger than the card, 7 on each side.
  rim.SetSizeDelta({14, 14});
  engine::UiImage* hit = Layer(root, "Card", "Rounded", engine::Color(0.16f, 0.18f, 0.23f, 1));
  // The card is the one layer that takes the pointer, undoing what Layer set; the layers above it
  // let clicks through to its button.
  hit->SetRaycastTarget(true);
  _button = hit->GetGameObject()->AddComponent<engine::UiButton>();
  _click = _button->Clicked.Subscribe([this] { Click(); });
  _availableBackgroundImage = Layer(root, "Available", "Rounded", engine::Color(0.22f, 0.25f, 0.33f, 1));
  _receivedBackgroundImage = Layer(root, "Received", "Rounded", engine::Color(0.12f, 0.30f, 0.20f, 1));
  _gradientImage = Layer(root, "Gradient", "Gradient", engine::Color(1.0f, 0.62f, 0.1f, 0.45f));
  _gradientImage->SetType(engine::UiImageType::Simple);
  _dayLabel = Label(root, "Day", {0, 90}, 30);
  _rewardImage = Layer(root, "Icon", "T_Cash", UiStyle::Text, {90, 90}, {0, 10});
  _rewardImage->SetType(engine::UiImageType::Simple);
  _rewardLabel = Label(root, "Amount", {0, -75}, 34);
  _checkmarkImage = Layer(root, "Check", "Icon_Check", engine::Color(0.45f, 0.95f, 0.55f, 1), {90, 90}, {0, -70});
  _checkmarkImage->SetType(engine::UiImageType::Simple);
}

// Sets each piece both ways, on or off, so it gives the right picture whatever was shown before.
void DailyItemView::Init(const DailyItem& item) {
  _item = &item;
  UserDaily& daily = UserDaily::Instance();
  _available = item.Id == daily.NextItemId() && daily.NextItemAvailable();
  // Days are compared by id, so ids must rise in calendar order. With a next id of 3, days 1 and 2
  // are received, day 3 is available once it is due, and day 4 is still to come.
  _received = item.Id < daily.NextItemId();
  const CommonReward reward = CommonReward::From(item);
  const std::string icon = RewardsHelper::GetRewardIcon(reward);
  if (!icon.empty()) _rewardImage->SetSprite(icon);
  _rewardLabel->SetText(fmt::format("{0}", reward.ItemsCount));
  _dayLabel->SetText(fmt::format("{0} {1}", LocalizationController::Get("ui.day"), item.Id));
  // The last day is found by comparing its id with the item count, which relies on ids running
  // from 1 without gaps: of seven items, the one with id 7 gets the gradient.
  const auto last = static_cast<std::int32_t>(GameCatalogs::Instance().Daily().Items().Size());
  _outlineImage->GetGameObject()->SetActive(_available);
  _button->SetInteractable(_available);
  _checkmarkImage->GetGameObject()->SetActive(_received);
  _receivedBackgroundImage->GetGameObject()->SetActive(_received);
  _rewardLabel->GetGameObject()->SetActive(!_received);
  _availableBackgroundImage->GetGameObject()->SetActive(!_received);
  _gradientImage->GetGameObject()->SetActive(item.Id == last);
  Pulse(_available);
}

void DailyItemView::Pulse(bool on) {
  // The old tween is stopped and the scale reset first, as a tween can be halted midway and would
  // leave the card shrunken.
  _pulse.Stop();
  GetTransform().SetLocalScale({1, 1, 1});
  if (!on) return;
  engine::Ref<DailyItemView> self = this;
  _pulse = engine::UiTween::Run(*this, {.duration = 0.5f, .ease = engine::Ease::InExpo, .loops = -1, .yoyo = true}, [self](float t) {
    // The tween holds a Ref and looks the view up at every step, so it does nothing once the view
    // is gone.
    if (auto* view = self.Get()) {
      // The scale goes from 1 at t = 0 to 0.9 at t = 1, and back on the return half; the negative
      // loop count keeps it going until Stop.
      const float s = 1.0f - 0.1f * t;
      view->GetTransform().SetLocalScale({s, s, 1});
    }
  });
}

// Makes the same switch to received that Init would find later, without waiting for UserDaily to
// change.
void DailyItemView::ShowReceived() {
  _received = true;
  _available = false;
  _checkmarkImage->GetGameObject()->SetActive(true);
  _receivedBackgroundImage->GetGameObject()->SetActive(true);
  _rewardLabel->GetGameObject()->SetActive(false);
  _availableBackgroundImage->GetGameObject()->SetActive(false);
  _outlineImage->GetGameObject()->SetActive(false);
  _gradientImage->GetGameObject()->SetActive(false);
  _button->SetInteractable(false);
  Pulse(false);
}

void DailyItemView::Click() {
  // Click is public, so the state is checked here too and not left to the button's interactable
  // flag alone.
  if (!_available || _received || !_item) return;
  const DailyItem& item = *_item;
  // The state changes before the event is raised, so listeners already see Received() as true and
  // a second click during the event stops at the check above.
  ShowReceived();
  Clicked.Raise(item);
}

}  // namespace game
