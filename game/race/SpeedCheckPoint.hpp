#pragma once
// A speed-trap gate with a banner: passing it at the banner's speed or faster
// pays (double for an ad); slower says how fast the car was.
#include "engine/core/Object.hpp"
#include "game/race/CheckPoint.hpp"

namespace game {

class CheckPointBanner;
class SpeedPointItem;

class SpeedCheckPoint : public CheckPoint {
 public:
  engine::Ref<CheckPointBanner> _banner;
  const SpeedPointItem* _item = nullptr;

  void Visit(engine::Archive& a) override;

 protected:
  bool OnInit() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnLanguageChanged(const std::string&) override;
  void OnUnitsSystemChanged(UnitsSystem system) override;
};

}  // namespace game
