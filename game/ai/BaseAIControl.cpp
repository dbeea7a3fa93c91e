/*
 * Gives AI drivers their common parts: taking over the car, turning a target into steering and
 * pedal, stuck handling and nitro zones. Start installs the driver on the car of the same object
 * and copies the settings, so AIConfigAsset must be set before it.
 */
#include "game/ai/BaseAIControl.hpp"

#include "engine/core/Time.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/ai/AITrigger.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

void BaseAIControl::SetVertical(float v) {
  _acceleration = std::max(v, 0.0f);
  _brakeReverse = std::max(-v, 0.0f);
}

AIStuckReverse::Outcome BaseAIControl::StepStuck(AIStuckReverse& stuck, bool stalled) {
  const AIStuckReverse::Outcome outcome = stuck.Check(stalled, Config, engine::Time::FixedDeltaTime, engine::Time::Now());
  if (outcome == AIStuckReverse::Outcome::StartReverse) {
    // Flips the forward commands just given, so they must be set before this call.
    _horizontal = -_horizontal;
    SetVertical(-Vertical());
  } else if (outcome == AIStuckReverse::Outcome::Reset) {
    _horizontal = 0;
    SetVertical(0);
  }
  return outcome;
}

void BaseAIControl::Start() { StartAI(); }

void BaseAIControl::StartAI() {
  InstallOn(GetComponent<CarController>());
  if (AIConfigAsset) {
    Config = AIConfigAsset->AIConfig;
  } else {
    engine::log::Error("AIConfig not found");
    Config = BaseAIConfig{};
  }
}

void BaseAIControl::InstallOn(CarController* car) {
  Car = car;
  if (Car) Car->MovementControl = this;
}

float BaseAIControl::AngleTo(const glm::vec3& point) const {
  glm::vec3 local = GetTransform().InverseTransformPoint(point);
  local.y = 0;
  return VehicleController::SignedHorizontalAngle({0, 0, 1}, local);
}

float BaseAIControl::SteerFor(float angle) const {
  // The fallback of 1 avoids dividing by zero without a usable car.
  const float maxSteer = Car && Car->Steer.MaxSteerAngle > 0 ? Car->Steer.MaxSteerAngle : 1.0f;
  return std::clamp(angle / maxSteer * Config.SetSteerAngleMultiplayer, -1.0f, 1.0f);
}

// Relative speed error: wanted 5 at speed 10 gives -0.5, wanted 20 gives 1. Larger gaps exceed 1,
// and standing still needs its own case.
float BaseAIControl::PedalFor(float wanted, float v) {
  if (v > 0) return wanted / v - 1;
  return wanted > 0 ? 1.0f : 0.0f;
}

float BaseAIControl::Random01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random); }

void BaseAIControl::OnTriggerEnter(engine::Collider& other) {
  AITrigger* trigger = other.GetComponent<AITrigger>();
  if (trigger && trigger != _activeTrigger.Get()) ChangeActiveTrigger(trigger);
}

void BaseAIControl::OnTriggerExit(engine::Collider& other) {
  AITrigger* trigger = other.GetComponent<AITrigger>();
  // Where zones overlap, leaving one that was already replaced must not end the newer one.
  if (trigger && trigger == _activeTrigger.Get()) ChangeActiveTrigger(nullptr);
}

void BaseAIControl::ChangeActiveTrigger(AITrigger* trigger) {
  // A boost ends with the zone that could have started it; the new zone then rolls its chance
  // once.
  if (AITrigger* old = _activeTrigger.Get(); old && old->BoostProbability > 0 && _boost) _boost = false;
  _activeTrigger = trigger;
  if (trigger && trigger->BoostProbability > 0 && Random01() < trigger->BoostProbability) _boost = true;
}

}  // namespace game
