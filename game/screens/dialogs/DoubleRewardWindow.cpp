/*
 * Offers to double a reward and reports the answer through one of two callbacks in its parameters.
 * Init wires the buttons once, while Show rewrites the texts from the current parameters. Both
 * answers copy their callback, close the window and only then call it.
 */
#include "game/screens/dialogs/DoubleRewardWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/data/TextAtlasNames.hpp"

namespace game {

STREETLINE_COMPONENT(DoubleRewardWindow);

void DoubleRewardWindow::Visit(engine::Archive& a) {
  a.Field("_yesButton", _yesButton);
  a.Field("_noButton", _noButton);
  a.Field("_rewardLabel", _rewardLabel);
  a.Field("_buttonLabel", _buttonLabel);
}

void DoubleRewardWindow::Init() {
  WindowParameterized::Init();
  if (engine::UiButton* yes = _yesButton.Get())
    _subscriptions.push_back(yes->Clicked.Subscribe([this] {
      // Taken before closing: the window may be reused by whatever the callback opens.
      auto callback = Parameters.YesCallback;
      // Calls the base version on purpose: this class's own Back would also run NoCallback and
      // take the single reward.
      WindowBase::Back();
      if (callback) callback();
    }));
  if (engine::UiButton* no = _noButton.Get()) _subscriptions.push_back(no->Clicked.Subscribe([this] { Back(); }));
}

void DoubleRewardWindow::Show() {
  WindowParameterized::Show();
  if (engine::UiText* label = _rewardLabel.Get()) label->SetText(RewardsHelper::GetRewardText(Parameters.Reward));
  if (engine::UiText* label = _buttonLabel.Get())
    label->SetText(std::string(TextAtlasNames::Ads) + " " + LocalizationController::Get("ui.window.doublerewards.button.double"));
}

// The No button and a plain Back both end here. An empty callback just closes the window.
void DoubleRewardWindow::Back() {
  auto callback = Parameters.NoCallback;
  WindowBase::Back();
  if (callback) callback();
}

}  // namespace game
