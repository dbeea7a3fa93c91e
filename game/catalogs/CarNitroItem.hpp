#pragma once
#include "game/catalogs/PriceableItem.hpp"

namespace game {

// A car's nitro kit; the price is that of fitting it.
class CarNitroItem : public PriceableItem {
 public:
  std::int32_t CarId = 0;
  bool Have = false;
  float Max = 0;
  float Value = 0;
  // Least amount with which nitro can be switched on.
  float Threshold = 0;
  float SpendPerSecond = 0;
  float RecoverPerSecond = 0;

  void Visit(engine::Archive& a) override {
    PriceableItem::Visit(a);
    a.Field("car_id", CarId);
    a.Field("have", Have);
    a.Field("max", Max);
    a.Field("value", Value);
    a.Field("threshold", Threshold);
    a.Field("spend_per_second", SpendPerSecond);
    a.Field("recover_per_second", RecoverPerSecond);
  }
};

}  // namespace game
