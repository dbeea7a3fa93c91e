#pragma once
// The per-car event hub. Every event starts empty, so raising never fails.
#include "engine/core/Event.hpp"

namespace engine {
class Collision;
}

namespace game {

class VehicleController;

class VehicleEvents {
 public:
  explicit VehicleEvents(VehicleController& vehicle) : _vehicleController(&vehicle) {}

  engine::Event<VehicleController&, const engine::Collision&> onCollisionEnter;
  engine::Event<VehicleController&, const engine::Collision&> onCollisionStay;
  engine::Event<float> onLanding;      // metres between take-off and landing
  engine::Event<float> onRoofLanding;  // metres between take-off and resting upside down
  engine::Event<> onJump;
  engine::Event<> onReset;
  engine::Event<> onRestore;

  void OnEnterCollision(const engine::Collision& collision) { onCollisionEnter.Raise(*_vehicleController, collision); }
  void OnStayCollision(const engine::Collision& collision) { onCollisionStay.Raise(*_vehicleController, collision); }
  void OnLanding(float distance) { onLanding.Raise(distance); }
  void OnRoofLanding(float distance) { onRoofLanding.Raise(distance); }
  void OnJump() { onJump.Raise(); }
  void OnReset() { onReset.Raise(); }
  void OnRestore() { onRestore.Raise(); }

  VehicleController& Vehicle() const { return *_vehicleController; }

 private:
  VehicleController* _vehicleController;
};

}  // namespace game
