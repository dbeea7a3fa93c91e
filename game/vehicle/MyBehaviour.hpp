#pragma once
// The player's car: flight control, driving statistics and race support.
// Those three live with the airborne, statistics and race code; until they
// exist this behaviour owns none of them and its steps do nothing.
#include "game/vehicle/IBehaviour.hpp"

namespace game {

class VehicleController;

class MyBehaviour final : public IBehaviour {
 public:
  explicit MyBehaviour(VehicleController& vehicle) : _vehicle(&vehicle) {}
  void Update() override {}
  void Release() override {}
  VehicleController& Vehicle() const { return *_vehicle; }

 private:
  VehicleController* _vehicle;
};

}  // namespace game
