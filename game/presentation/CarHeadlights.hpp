#pragma once
// The car's lamps: head and tail lights, brake lights while braking, reverse
// lights in reverse gear, and turn signals or hazard lights that blink.
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class CarController;

enum class TurnSignalState { Off = 0, Left = 1, Right = 2, Alarm = 3 };

class CarHeadlights : public engine::Component {
 public:
  static constexpr float TurnSignalDelaySeconds = 0.5f;

  engine::Ref<engine::GameObject> _frontLights, _rearLights, _turnSignalLeft, _turnSignalRight, _brakeLights,
      _reverseLights, _projector;

  void Visit(engine::Archive& a) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void ChangeMain(bool on);
  void ChangeRevers(bool on);
  void ChangeBrake(bool on);
  void ChangeTurns(TurnSignalState state);
  TurnSignalState CurrentTurnSignalState() const { return _currentTurnSignalState; }

 private:
  static void Switch(const engine::Ref<engine::GameObject>& light, bool on);
  engine::Routine Blink(engine::Ref<engine::GameObject> light);

  CarController* _carController = nullptr;
  TurnSignalState _currentTurnSignalState = TurnSignalState::Off;
  engine::RoutineHandle _turnSignalLeftRoutine, _turnSignalRightRoutine;
  bool _inBrake = false;
  engine::Subscription _gearSubscription;
};

}  // namespace game
