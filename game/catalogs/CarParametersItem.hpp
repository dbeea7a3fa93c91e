#pragma once
#include "game/catalogs/Item.hpp"

namespace game {

// Base ratings of a car (bars out of 100) and its chase camera offset along its length.
class CarParametersItem : public Item {
 public:
  std::int32_t CarId = 0;
  float Acceleration = 0;
  float Speed = 0;
  float Handling = 0;
  float CameraZ = 0;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("car_id", CarId);
    a.Field("acceleration", Acceleration);
    a.Field("speed", Speed);
    a.Field("handling", Handling);
    a.Field("camera_z", CameraZ);
  }
};

}  // namespace game
