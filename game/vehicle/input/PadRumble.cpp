/*
 * Shakes the pads from two sources: collision events, handled when the car raises them, and the
 * wheels' suspension, checked in Tick(). Both go through Rumble(), which does nothing while
 * InputHelper is inactive or there is no input device.
 */
#include "game/vehicle/input/PadRumble.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collision.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"
#include "game/vehicle/input/InputHelper.hpp"

namespace game {
namespace {

void Rumble(float low, float high, float seconds) {
  if (!InputHelper::Instance().IsActive()) return;
  if (engine::Input* input = engine::Input::Current()) input->Pads().Rumble(low, high, seconds);
}

}  // namespace

PadRumble::PadRumble(CarController& car) : _car(car) {
  _collisions = car.GetVehicleEvents().onCollisionEnter.Subscribe([](VehicleController&, const engine::Collision& c) {
    // At 7.5 m/s the strength is 0.5, giving motors at 0.5 and 0.3 for 0.25 s. Hits up to about
    // 0.75 m/s stay silent.
    const float strength = std::clamp(glm::length(c.relativeVelocity) / kFullImpactSpeed, 0.0f, 1.0f);
    if (strength > 0.05f) Rumble(strength, strength * 0.6f, 0.1f + 0.3f * strength);
  });
}

void PadRumble::Tick(float deltaTime) {
  _sinceKerb += deltaTime;
  // A jolt within the gap is dropped, not delayed.
  if (_sinceKerb < kKerbGap) return;
  for (const auto& ref : _car.Wheels) {
    const Wheel* wheel = ref.Get();
    if (wheel && wheel->IsGrounded() && std::abs(wheel->SuspensionPosDiff()) > kKerbJolt) {
      Rumble(0.15f, 0.45f, 0.12f);
      _sinceKerb = 0;
      // Stops at the first jolted wheel, so several wheels on one kerb give one rumble.
      return;
    }
  }
}

}  // namespace game
