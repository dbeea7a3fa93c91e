#pragma once
// A scene component that starts working once it is given the player's car.
#include "engine/core/GameObject.hpp"

namespace game {

class CarController;

class VehicleInitializable : public engine::Component {
 public:
  CarController* Car = nullptr;
  bool IsInitialized = false;
  virtual void Initialize(CarController& car) = 0;
};

}  // namespace game
