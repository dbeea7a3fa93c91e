#pragma once
#include "game/ui/IWindowParameters.hpp"

namespace engine {
class Transform;
}

namespace game {

class CarController;

// The player's car and the main camera, for the HUD to bind to.
class HudParameters : public IWindowParameters {
 public:
  HudParameters() = default;
  HudParameters(CarController* car, engine::Transform* camera) : _car(car), _camera(camera) {}
  CarController* Car() const { return _car; }
  engine::Transform* Camera() const { return _camera; }

 private:
  CarController* _car = nullptr;
  engine::Transform* _camera = nullptr;
};

}  // namespace game
