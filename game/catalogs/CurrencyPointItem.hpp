#pragma once
#include "game/catalogs/RewardingItem.hpp"

namespace game {

// A currency pick-up; an adsable one pays only after an ad (unless ads are switched off).
class CurrencyPointItem : public RewardingItem {
 public:
  bool Adsable = false;

  void Visit(engine::Archive& a) override {
    RewardingItem::Visit(a);
    a.Field("adsable", Adsable);
  }
};

}  // namespace game
