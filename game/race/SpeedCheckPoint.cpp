/*
 * Ties a speed gate to its catalog item, which supplies both the banner's texts and the speed to
 * beat. OnInit looks the item up, and the later handlers do nothing without it. The header is
 * rebuilt when the language or the units change, while the passing test stays in km/h.
 */
#include "game/race/SpeedCheckPoint.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/data/UserOptions.hpp"
#include "game/race/CheckPointBanner.hpp"
#include "game/race/RaceUi.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(SpeedCheckPoint);

void SpeedCheckPoint::Visit(engine::Archive& a) {
  CheckPoint::Visit(a);
  a.Field("_banner", _banner);
}

bool SpeedCheckPoint::OnInit() {
  _item = GameCatalogs::Instance().SpeedPoint().Items().Find(Id());
  if (!_item) return false;
  if (!_banner) _banner = GetComponent<CheckPointBanner>();
  if (CheckPointBanner* banner = _banner.Get()) banner->SetRewardLabel(RewardsHelper::GetRewardText(*_item));
  return true;
}

void SpeedCheckPoint::OnLanguageChanged(const std::string&) {
  // The header holds a unit label as well as a number, so a new language rebuilds it with the
  // current units.
  OnUnitsSystemChanged(UserOptions::Instance().UnitsSystem().Value());
}

void SpeedCheckPoint::OnUnitsSystemChanged(UnitsSystem system) {
  if (!_item) return;
  const UnitValue value = UnitsConverters::KphToKph(system, static_cast<float>(_item->SpeedKph));
  if (CheckPointBanner* banner = _banner.Get()) banner->SetHeaderLabel(BannerNumber(value.Value, std::string(value.LabelKey)));
}

void SpeedCheckPoint::OnTriggerEntered(engine::Collider& other) {
  VehicleController* vehicle = other.GetComponentInParent<VehicleController>();
  if (!vehicle || !_item) return;
  const float kph = vehicle->SpeedInKph();
  // Reaching the speed exactly is enough: with an item of 100, 99.9 fails and 100 is offered the
  // reward.
  if (kph < static_cast<float>(_item->SpeedKph)) {
    Ui().ShowSpeedFail(kph);
    return;
  }
  OfferDoubleReward(CommonReward::From(*_item));
}

}  // namespace game
