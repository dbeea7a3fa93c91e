#pragma once
// Base of every AI driver: a component on a car that produces the pedals and
// steering a player would, through the car's IMovementControl, and reacts to
// the boost volumes (AITrigger) it drives through.
#include <memory>
#include <random>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ai/AIConfigs.hpp"
#include "game/ai/AIStuckReverse.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/vehicle/IMovementControl.hpp"

namespace game {

class AITrigger;
class CarController;

class BaseAIControl : public engine::Component, public IMovementControl {
 public:
  std::shared_ptr<const BaseAIConfigAsset> AIConfigAsset;
  BaseAIConfig Config;
  CarController* Car = nullptr;

  float Acceleration() const override { return _acceleration; }
  float BrakeReverse() const override { return _brakeReverse; }
  float Horizontal() const override { return _horizontal; }
  bool HandBrake() const override { return _handBrake; }
  bool Boost() const override { return _boost; }

  // Both pedals as one value: positive throttle, negative brake or reverse.
  float Vertical() const { return _acceleration + _brakeReverse; }
  void SetVertical(float v);

  float MaxSpeed() const { return Config.MaxSpeed; }
  float MinSpeed() const { return Config.MinSpeed; }
  float ReverseWaitTime() const { return Config.ReverceWaitTime; }
  float ReverseTime() const { return Config.ReverceTime; }
  float BetweenReverseTimeForReset() const { return Config.BetweenReverceTimeForReset; }

  AITrigger* ActiveTrigger() const { return _activeTrigger.Get(); }
  // Seeds the driver's own random draws (boost chances, overtaking side), so a race replays alike.
  void SeedRandom(unsigned seed) { _random.seed(seed); }

  void Start() override;
  void FixedUpdate() override { StepAI(); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  virtual void StartAI();
  virtual void StepAI() {}
  // Makes this driver the car's movement control.
  void InstallOn(CarController* car);
  float Random01();
  // Signed angle (degrees, positive to the right) from the car's nose to a world point, height ignored.
  float AngleTo(const glm::vec3& point) const;
  // The steering that turns towards a point `angle` degrees off the nose.
  float SteerFor(float angle) const;
  // The pedal that brings speed `v` towards `wanted`: wanted / v - 1 (full throttle from standing).
  static float PedalFor(float wanted, float v);
  // The shared stuck check: a reverse flips the steering and the pedals, a reset
  // centres them. On Reset the caller puts the car back its own way.
  AIStuckReverse::Outcome StepStuck(AIStuckReverse& stuck, bool stalled);

  float _acceleration = 0, _brakeReverse = 0, _horizontal = 0;
  bool _handBrake = false, _boost = false;

 private:
  void ChangeActiveTrigger(AITrigger* trigger);
  engine::Ref<AITrigger> _activeTrigger;
  std::mt19937 _random = GameRandom::Stream(0x41490000u);
};

}  // namespace game
