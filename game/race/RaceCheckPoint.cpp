/*
 * Holds what race starts in the city share: saving the banner and race data, filling the banner,
 * and offering the race while a car is in the trigger. Accepting calls OnAcceptClicked, where each
 * kind of race starts its own controller.
 */
#include "game/race/RaceCheckPoint.hpp"

#include "engine/core/Archive.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/CheckPointBanner.hpp"
#include "game/race/RaceUi.hpp"

namespace game {

void RaceCheckPoint::Visit(engine::Archive& a) {
  CheckPoint::Visit(a);
  a.Field("_banner", _banner);
  a.Field("_raceData", _raceData);
}

// Passes hasRecord back as its result, and stops before Reward() without one.
bool RaceCheckPoint::SetUpBanner(bool hasRecord) {
  if (!hasRecord) return false;
  if (!_banner) _banner = GetComponent<CheckPointBanner>();
  if (CheckPointBanner* banner = _banner.Get()) banner->SetRewardLabel(RewardsHelper::GetRewardText(Reward()));
  return true;
}

void RaceCheckPoint::OnLanguageChanged(const std::string&) {
  if (CheckPointBanner* banner = _banner.Get()) banner->SetHeaderLabel(LocalizationController::Get("checkpoint.race.header"));
}

void RaceCheckPoint::OnTriggerEntered(engine::Collider&) {
  // The offer may outlast this point, so the button holds a Ref and does nothing once the point is
  // gone.
  engine::Ref<RaceCheckPoint> self(this);
  Ui().ShowRewardInteraction(
      LocalizationController::Get("checkpoint.race.header"), RewardsHelper::GetRewardText(Reward()),
      [self] {
        if (self) self->OnAcceptClicked();
      },
      LocalizationController::Get("ui.checkpoints.button.start"));
}

void RaceCheckPoint::OnTriggerExited(engine::Collider&) { Ui().BackRewardInteraction(); }

}  // namespace game
