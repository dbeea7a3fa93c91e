/*
 * Turns a list of rewards into rows inside a container. Each Show clears the rows left by the
 * previous one, instantiates the template once per reward and hands the reward to the new row's
 * view, which draws the icon and the count. The continue button just goes back; no reward is
 * granted here.
 */
#include "game/screens/dialogs/RewardWindow.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/CurrencyReferences.hpp"
#include "game/data/RewardsHelper.hpp"

namespace game {

STREETLINE_COMPONENT(RewardItemView);
STREETLINE_COMPONENT(RewardWindow);

void RewardItemView::Visit(engine::Archive& a) {
  a.Field("_rewardImage", _rewardImage);
  a.Field("_rewardLabel", _rewardLabel);
}

void RewardItemView::Show(const CommonReward& reward) {
  Data = reward;
  // ItemId is read as a CurrencyType only when the item is a currency; for other items the same
  // number means something else, so they get plain white.
  if (engine::UiImage* image = _rewardImage.Get()) {
    image->SetSprite(RewardsHelper::GetRewardIcon(reward));
    // Currencies wear the colours the bank and the prices give them; a car's picture keeps its own.
    image->SetColor(reward.ItemType == ItemType::Currency
                        ? CurrencyReferences::Instance()->GetCurrencyColor(static_cast<CurrencyType>(reward.ItemId))
                        : engine::Color::White());
  }
  if (engine::UiText* label = _rewardLabel.Get()) label->SetText(fmt::format("{0}", reward.ItemsCount));
}

void RewardWindow::Visit(engine::Archive& a) {
  a.Field("_continueButton", _continueButton);
  a.Field("_container", _container);
  a.Field("_viewTemplate", _viewTemplate);
}

void RewardWindow::Init() {
  WindowParameterized::Init();
  if (engine::UiButton* button = _continueButton.Get()) _continue = button->Clicked.Subscribe([this] { Back(); });
}

// The rows are found among the container's direct children instead of being tracked in a list. A
// row already marked for destruction is left out, so callers get the live rows even while old ones
// still hang in the container.
std::vector<RewardItemView*> RewardWindow::Items() const {
  std::vector<RewardItemView*> items;
  if (engine::RectTransform* container = _container.Get())
    for (engine::Transform* child : container->GetTransform().Children())
      if (auto* item = child->GetGameObject()->GetComponent<RewardItemView>(); item && !child->GetGameObject()->IsDestroying())
        items.push_back(item);
  return items;
}

void RewardWindow::Show() {
  WindowParameterized::Show();
  engine::RectTransform* container = _container.Get();
  if (!container) return;
  // Items() hands back its own vector, so destroying rows here does not disturb a walk over the
  // container's children.
  for (RewardItemView* item : Items()) engine::Destroy(item->GetGameObject());
  engine::Scene& scene = *GetGameObject()->GetScene();
  for (const CommonReward& reward : Parameters.Rewards) {
    engine::GameObject* object = engine::Resources::Instantiate(_viewTemplate, scene, &container->GetTransform());
    RewardItemView* view = object ? object->GetComponent<RewardItemView>() : nullptr;
    // A template without the view ends the whole fill, because the remaining rewards would use the
    // same template: three rewards log one error, not three. The stray object is destroyed so that
    // it does not stay in the container as an empty row.
    if (!view) {
      engine::log::Error("[RewardWindow::Show] Template '{0}' has no RewardItemView", _viewTemplate);
      if (object) engine::Destroy(object);
      return;
    }
    view->Show(reward);
  }
}

}  // namespace game
