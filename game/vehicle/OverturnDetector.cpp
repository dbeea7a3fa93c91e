/*
 * Samples the car's roll on every fifth frame and adds up time while it lies upside down with
 * something close above its own roof. Once that time passes the threshold, the roof-landing event
 * goes out and checking stops until the next landing event re-arms it. The jump event supplies the
 * point from which the reported distance is measured.
 */
#include "game/vehicle/OverturnDetector.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/foundation/Layers.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

OverturnDetector::OverturnDetector(VehicleController& vehicle) : _vehicleController(&vehicle) {
  // Gives a car that rolls over without ever jumping a starting point to measure from.
  _jumpPos = vehicle.GetTransform().Position();
  _jump = vehicle.GetVehicleEvents().onJump.Subscribe([this] { _jumpPos = _vehicleController->GetTransform().Position(); });
  _landing = vehicle.GetVehicleEvents().onLanding.Subscribe([this](float) {
    _eventWasRaised = false;
    _timer = 0;
  });
}

void OverturnDetector::Release() {
  _jump.Reset();
  _landing.Reset();
}

void OverturnDetector::Update() {
  if (_eventWasRaised || engine::Time::FrameCount() % FramesInterval != 0) return;
  const engine::Transform& t = _vehicleController->GetTransform();
  // Brings the angle into 0..360 so one window covers both directions: -175 becomes 185 and counts
  // as overturned.
  float roll = std::fmod(t.EulerAngles().z, 360.0f);
  if (roll < 0) roll += 360.0f;
  if (roll > LowerThreshold && roll < UpperThreshold) {
    engine::QueryFilter filter;
    filter.layerMask = ~(engine::LayerMask::Bit(Layers::PlayerCar) | engine::LayerMask::Bit(Layers::IgnoreRaycast) |
                         engine::LayerMask::Bit(1));  // 1: TransparentFX
    if (engine::Rigidbody* rb = _vehicleController->RB()) filter.ignoreBody = rb->Body();
    engine::RaycastHit hit;
    // The ray follows the car's own up axis, which points at the ground when it is overturned.
    if (engine::PhysicsWorld::Of(*_vehicleController->GetGameObject()->GetScene())
            .Raycast(t.Position(), t.Up(), hit, 2.0f, filter)) {
      // One check stands for five fixed steps; with a 0.02 s step it adds 0.1 s.
      _timer += engine::Time::FixedDeltaTime * FramesInterval;
      if (_timer > TimeThreshold) {
        _eventWasRaised = true;
        _vehicleController->GetVehicleEvents().OnRoofLanding(glm::distance(t.Position(), _jumpPos));
      }
    } else {
      // Losing contact starts the count again, so only unbroken rest counts.
      _timer = 0;
    }
  } else if (_timer > 0) {
    _timer = 0;
  }
}

}  // namespace game
