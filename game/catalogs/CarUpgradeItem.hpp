#pragma once
#include "game/catalogs/PriceableItem.hpp"

namespace game {

// One upgrade level of a car: the price of reaching it and the factors it applies
// (engine and transmission scale motor torque, suspension and tires sideways stiffness).
class CarUpgradeItem : public PriceableItem {
 public:
  std::int32_t CarId = 0;
  std::int32_t Level = 0;
  float Engine = 0;
  float Transmission = 0;
  float Suspension = 0;
  float Tires = 0;

  void Visit(engine::Archive& a) override {
    PriceableItem::Visit(a);
    a.Field("car_id", CarId);
    a.Field("level", Level);
    a.Field("engine", Engine);
    a.Field("transmission", Transmission);
    a.Field("suspension", Suspension);
    a.Field("tires", Tires);
  }
};

}  // namespace game
