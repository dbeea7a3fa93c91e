/*
 * Judges jumps from a ramp against the distance in its catalog record. A car leaving the trigger
 * hands this ramp to its flight controller, which calls OnLanding with the flown distance when the
 * jump ends. The banner shows the reward and the distance in the player's units.
 */
#include "game/race/JumpCheckPoint.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/data/UserOptions.hpp"
#include "game/race/CheckPointBanner.hpp"
#include "game/race/FlightController.hpp"
#include "game/race/PlayerDriving.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(JumpCheckPoint);

void JumpCheckPoint::Visit(engine::Archive& a) {
  CheckPoint::Visit(a);
  a.Field("_banner", _banner);
}

// Returns false when the catalog has no record for this id. The other methods test _item for that
// case.
bool JumpCheckPoint::OnInit() {
  _item = GameCatalogs::Instance().JumpPoint().Items().Find(Id());
  if (!_item) return false;
  if (!_banner) _banner = GetComponent<CheckPointBanner>();
  if (CheckPointBanner* banner = _banner.Get()) banner->SetRewardLabel(RewardsHelper::GetRewardText(*_item));
  return true;
}

// The unit's label is localized too, so the distance header is rebuilt with the current units.
void JumpCheckPoint::OnLanguageChanged(const std::string&) {
  OnUnitsSystemChanged(UserOptions::Instance().UnitsSystem().Value());
}

void JumpCheckPoint::OnUnitsSystemChanged(UnitsSystem system) {
  if (!_item) return;
  const UnitValue value = UnitsConverters::MToM(system, static_cast<float>(_item->DistanceM));
  if (CheckPointBanner* banner = _banner.Get()) banner->SetHeaderLabel(BannerNumber(value.Value, std::string(value.LabelKey)));
}

void JumpCheckPoint::OnTriggerExited(engine::Collider& other) {
  VehicleController* vehicle = other.GetComponentInParent<VehicleController>();
  if (!vehicle) return;
  // Only the player's car arms the jump; bots and traffic never do.
  if (FlightController* flight = PlayerDriving::FlightOf(*vehicle)) flight->SetCheckPoint(this);
}

// The exact distance is enough: for a 30 m record, 29.9 m fails and 30 m is offered the reward.
void JumpCheckPoint::OnLanding(float distance) {
  if (!_item) return;
  if (distance < static_cast<float>(_item->DistanceM)) {
    Ui().ShowJumpFail();
    return;
  }
  OfferDoubleReward(CommonReward::From(*_item));
}

}  // namespace game
