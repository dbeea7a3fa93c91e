/*
 * Runs a currency pick-up from its catalogue record to the payout. OnInit finds the record by the
 * checkpoint's id and sets up the model and the ad marker to suit. Entering the trigger then
 * either pays at once or opens a prompt that leads to an ad, and leaving it takes the prompt back.
 */
#include "game/race/CurrencyCheckPoint.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/TextAtlasNames.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(CurrencyModelView);
STREETLINE_COMPONENT(CurrencyCheckPoint);

void CurrencyModelView::Visit(engine::Archive& a) {
  a.Field("_softModel", _softModel);
  a.Field("_hardModel", _hardModel);
}

void CurrencyModelView::SetModel(int type) {
  if (engine::GameObject* soft = _softModel.Get()) soft->SetActive(type == 1);
  if (engine::GameObject* hard = _hardModel.Get()) hard->SetActive(type == 2);
}

void CurrencyCheckPoint::Visit(engine::Archive& a) {
  CheckPoint::Visit(a);
  a.Field("_modelView", _modelView);
  a.Field("_adsObject", _adsObject);
}

// Without a record for the id it returns false and Item stays null, which OnTriggerEntered also
// checks. Adsable is settled here and not on entry: a player who has bought off the ads gets an ad
// pick-up as a plain one, with no marker.
bool CurrencyCheckPoint::OnInit() {
  Item = GameCatalogs::Instance().CurrencyPoint().Items().Find(Id());
  if (!Item) return false;
  Adsable = Item->Adsable && !UserData::Instance().HaveNoAds().Value();
  if (CurrencyModelView* view = _modelView.Get()) view->SetModel(Item->ItemId);
  if (engine::GameObject* ads = _adsObject.Get()) ads->SetActive(Adsable);
  return true;
}

void CurrencyCheckPoint::OnTriggerEntered(engine::Collider& other) {
  if (!Item || !other.GetComponentInParent<VehicleController>()) return;
  const CommonReward reward = CommonReward::From(*Item);
  if (!Adsable) {
    AddReward(reward);
    return;
  }
  // The prompt and the ad answer later, when the pick-up may be gone. Both callbacks therefore
  // hold a Ref, test it before use, and carry their own copy of the reward.
  engine::Ref<CurrencyCheckPoint> self(this);
  Ui().ShowRewardInteraction(
      LocalizationController::Get("ui.window.reward.title"), RewardsHelper::GetRewardText(reward),
      [self, reward] {
        // A failed or skipped ad pays nothing and leaves the pick-up in place.
        if (self) self->Ui().ShowRewarded([self, reward] { if (self) self->AddReward(reward); }, nullptr);
      },
      std::string(TextAtlasNames::Ads) + " " + LocalizationController::Get("ui.checkpointgui.button.get"));
}

void CurrencyCheckPoint::OnTriggerExited(engine::Collider& other) {
  // Only an ad pick-up opens a prompt, so only that kind has one to take back.
  if (Adsable && other.GetComponentInParent<VehicleController>()) Ui().BackRewardInteraction();
}

}  // namespace game
