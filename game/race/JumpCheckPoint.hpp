#pragma once
// A ramp with a banner: a jump taken from its top that flies at least the
// banner's distance pays (double for an ad); a shorter one says so.
#include "engine/core/Object.hpp"
#include "game/race/CheckPoint.hpp"

namespace game {

class CheckPointBanner;
class JumpPointItem;

class JumpCheckPoint : public CheckPoint {
 public:
  engine::Ref<CheckPointBanner> _banner;
  const JumpPointItem* _item = nullptr;

  void Visit(engine::Archive& a) override;
  // From the player's flight: `distance` metres from take-off to landing.
  void OnLanding(float distance);

 protected:
  bool OnInit() override;
  void OnTriggerExited(engine::Collider& other) override;
  void OnLanguageChanged(const std::string&) override;
  void OnUnitsSystemChanged(UnitsSystem system) override;
};

}  // namespace game
