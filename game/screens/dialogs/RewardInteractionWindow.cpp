/*
 * Fills the prompt's texts from the parameters on each Show and turns a press of the accept button
 * into a callback. The click handler looks the callback up when the click comes, so parameters
 * replaced after Init are the ones that count.
 */
#include "game/screens/dialogs/RewardInteractionWindow.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"

namespace game {

STREETLINE_COMPONENT(RewardInteractionWindow);

void RewardInteractionWindow::Visit(engine::Archive& a) {
  a.Field("_acceptButton", _acceptButton);
  a.Field("_headerLabel", _headerLabel);
  a.Field("_rewardCountLabel", _rewardCountLabel);
  a.Field("_acceptButtonLabel", _acceptButtonLabel);
}

void RewardInteractionWindow::Init() {
  WindowParameterized::Init();
  if (engine::UiButton* accept = _acceptButton.Get())
    _accept = accept->Clicked.Subscribe([this] {
      // Taken as a copy before Back(), so nothing that closing does to Parameters can reach the
      // call.
      auto callback = Parameters.AcceptCallback;
      Back();
      if (callback) callback();
    });
}

void RewardInteractionWindow::Show() {
  WindowParameterized::Show();
  if (engine::UiText* label = _headerLabel.Get()) label->SetText(Parameters.HeaderText);
  if (engine::UiText* label = _rewardCountLabel.Get()) label->SetText(Parameters.RewardText);
  if (engine::UiText* label = _acceptButtonLabel.Get()) label->SetText(Parameters.AcceptText);
}

}  // namespace game
