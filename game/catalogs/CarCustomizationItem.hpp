/*
 * Holds one car's default paint, wheel, camber and clearance settings as a catalog row, tied to
 * its car by CarId.
 */
#pragma once
#include "engine/core/Color.hpp"
#include "game/catalogs/PriceableItem.hpp"

namespace game {

// A car's default look and the limits of customisation.
class CarCustomizationItem : public PriceableItem {
 public:
  std::int32_t CarId = 0;
  std::string Number;
  std::int32_t WheelId = 0;
  float WheelSize = 0;
  // The min and max are stored beside the default value as read; this class does not clamp the
  // value to them.
  float CamberMin = 0;
  float CamberMax = 0;
  float CamberValue = 0;
  float ClearanceMin = 0;
  float ClearanceMax = 0;
  float ClearanceValue = 0;
  engine::Color BodyColor;
  engine::Color WindowsColor;
  engine::Color WheelsColor;

  void Visit(engine::Archive& a) override {
    // The base fields are visited first, so the price data belongs to the same row.
    PriceableItem::Visit(a);
    a.Field("car_id", CarId);
    a.Field("number", Number);
    a.Field("wheel_id", WheelId);
    a.Field("wheel_size", WheelSize);
    a.Field("camber_min", CamberMin);
    a.Field("camber_max", CamberMax);
    a.Field("camber_value", CamberValue);
    a.Field("clearance_min", ClearanceMin);
    a.Field("clearance_max", ClearanceMax);
    a.Field("clearance_value", ClearanceValue);
    a.Field("body_color", BodyColor);
    a.Field("windows_color", WindowsColor);
    a.Field("wheels_color", WheelsColor);
  }
};

}  // namespace game
