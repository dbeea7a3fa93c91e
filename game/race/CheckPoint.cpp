/*
 * Carries a check point from setup to its one payment. Init reads the completion flag from the
 * profile, lets the kind find its record and subscribes to the trigger, language and units. A kind
 * then pays through AddReward, directly or by way of the double reward offer, and Complete stores
 * the flag, tells the owner and switches the object off.
 */
#include "game/race/CheckPoint.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/RaceScene.hpp"
#include "game/race/Trigger.hpp"

namespace game {

void CheckPoint::Visit(engine::Archive& a) {
  a.Field("_id", _id);
  a.Field("_trigger", _trigger);
}

RaceUi& CheckPoint::Ui() const { return RaceScene::Of(*GetGameObject()->GetScene()).Ui(); }

void CheckPoint::Init(Completed completed) {
  _completed = std::move(completed);
  IsCompleted = UserData::Instance().CompletedCheckPoints().Get(_id);
  // A point already paid leaves before any subscription is made, so it cannot react to the car
  // again.
  if (IsCompleted) {
    SetupActivity(false);
    return;
  }
  if (!OnInit()) {
    engine::log::Error("[CheckPoint::Init] No catalog record for checkpoint {0}", _id);
    return;
  }
  // A trigger set in the scene data wins; otherwise one is looked up on this component's own
  // object.
  if (!_trigger) _trigger = GetComponent<Trigger>();
  if (Trigger* trigger = _trigger.Get()) {
    _entered = trigger->Entered.Subscribe([this](engine::Collider& other) { OnTriggerEntered(other); });
    _exited = trigger->Exited.Subscribe([this](engine::Collider& other) { OnTriggerExited(other); });
  }
  _language = LocalizationController::Language().Changed.Subscribe(
      [this](const std::string& language) { OnLanguageChanged(language); });
  _units = UserOptions::Instance().UnitsSystem().Changed.Subscribe(
      [this](const UnitsSystem& system) { OnUnitsSystemChanged(system); });
  // Both handlers are called once by hand, so the kind can fill its texts without waiting for a
  // setting to change.
  OnLanguageChanged("");
  OnUnitsSystemChanged(UserOptions::Instance().UnitsSystem().Value());
}

// The handlers capture this object, so they must be gone before it is.
void CheckPoint::OnDestroy() {
  _entered.Reset();
  _exited.Reset();
  _language.Reset();
  _units.Reset();
}

void CheckPoint::AddReward(const CommonReward& reward) {
  RewardsHelper::AddReward(reward);
  Ui().ShowReward(reward);
  Complete();
}

void CheckPoint::AddDoubleReward(const CommonReward& reward) {
  CommonReward doubled = reward;
  // Doubles the item count alone: 500 becomes 1000, and the other fields stay as they were.
  doubled.ItemsCount = reward.ItemsCount * 2;
  AddReward(doubled);
}

void CheckPoint::OfferDoubleReward(const CommonReward& reward) {
  if (UserData::Instance().HaveNoAds().Value()) {
    AddDoubleReward(reward);
    return;
  }
  // The answer may come after the check point is destroyed. Each callback tests this reference
  // first and then pays nothing. Otherwise a declined offer or the second ad callback pays the
  // single reward, and the first ad callback pays double.
  engine::Ref<CheckPoint> self(this);
  Ui().OfferDoubleReward(
      reward,
      [self, reward] {
        if (!self) return;
        self->Ui().ShowRewarded(
            [self, reward] {
              if (self) self->AddDoubleReward(reward);
            },
            [self, reward] {
              if (self) self->AddReward(reward);
            });
      },
      [self, reward] {
        if (self) self->AddReward(reward);
      });
}

void CheckPoint::SetupActivity(bool isActive) { GetGameObject()->SetActive(isActive); }

void CheckPoint::Complete() {
  IsCompleted = true;
  // The flags are set before the callback, so the owner already sees the point as completed.
  // Switching off comes last, when nothing more needs the object active.
  UserData::Instance().CompletedCheckPoints().Set(_id, true);
  if (_completed) _completed(*this);
  SetupActivity(false);
}

std::string BannerNumber(float value, const std::string& unitKey) {
  const std::string unit =
      fmt::format("<color={0}>{1}</color>", "#0AADBF", fmt::format("<size={0}>{1}</size>", 60, LocalizationController::Get(unitKey)));
  // Rounds to the nearest whole number, so 99.6 is shown as 100.
  return fmt::format("{0} {1}", static_cast<long>(std::lround(value)), unit);
}

}  // namespace game
