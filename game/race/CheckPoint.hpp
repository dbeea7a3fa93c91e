#pragma once
// A place in the open world that pays once per profile: its trigger volume,
// its completion flag in the profile, and the reward it pays. The kinds say
// what happens when the car passes.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IReward.hpp"
#include "game/data/OptionEnums.hpp"

namespace game {

class RaceUi;
class Trigger;

class CheckPoint : public engine::Component {
 public:
  using Completed = std::function<void(CheckPoint&)>;

  int _id = 0;
  engine::Ref<Trigger> _trigger;
  bool IsCompleted = false;

  int Id() const { return _id; }
  void SetupId(int value) { _id = value; }

  void Visit(engine::Archive& a) override;
  void OnDestroy() override;

  // Called once by the manager; a completed checkpoint switches itself off for good.
  void Init(Completed completed);
  void AddReward(const CommonReward& reward);
  void AddDoubleReward(const CommonReward& reward);
  // Jumps, speed traps and races: double for no-ads players, otherwise offered for an ad.
  void OfferDoubleReward(const CommonReward& reward);
  void SetupActivity(bool isActive);
  void Complete();
  // A currency pick-up (which does not count towards the rate-us request).
  virtual bool IsCurrency() const { return false; }

 protected:
  // False when the kind's catalog has no record: the checkpoint stays unset.
  virtual bool OnInit() { return true; }
  virtual void OnTriggerEntered(engine::Collider&) {}
  virtual void OnTriggerExited(engine::Collider&) {}
  virtual void OnLanguageChanged(const std::string&) {}
  virtual void OnUnitsSystemChanged(UnitsSystem) {}
  RaceUi& Ui() const;

 private:
  Completed _completed;
  engine::Subscription _entered, _exited, _language, _units;
};

// "{value} {unit}" for banners: the unit smaller and coloured.
std::string BannerNumber(float value, const std::string& unitKey);

}  // namespace game
