#pragma once
// One control layout of the HUD (touch or desktop): pedals, steering,
// handbrake, nitro, the action buttons and the four switches. It is the drive
// controls that the player's MovementController reads.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/vehicle/input/IDriveControls.hpp"

namespace engine {
class GameObject;
}

namespace game {

class AxisButton;
class ButtonController;
class CarController;
class ConsumableButton;
class NitroHandler;
class PressableButton;
class SwitchableButtonNew;

class ButtonsView : public engine::Component, public IDriveControls {
 public:
  engine::Ref<engine::GameObject> ConfigurationPanel;
  engine::Ref<SwitchableButtonNew> WheelsButton, SoundButton, AbsButton, EspButton;
  // "VerticalAxis" and "HorizontalAxis" in the template; the names of the reads are taken.
  engine::Ref<AxisButton> VerticalAxisControl, HorizontalAxisControl;
  engine::Ref<PressableButton> HandBrakeButton;
  engine::Ref<ConsumableButton> NitroButton;
  engine::Ref<ButtonController> PauseButton, ResetButton, RepairButton, MapButton, NextCameraButton;
  engine::Ref<game::NitroHandler> NitroHandler;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override { _subscriptions.clear(); }

  // Binds the layout to the player's car, once; later calls do nothing.
  void Init(int carId, CarController& car);
  bool IsInited() const { return _isInited; }

  float VerticalAxis() const override;
  float HorizontalAxis() const override;
  bool HorizontalIsAnalog() const override;
  bool HandBrakeActive() const override;
  bool NitroActive() const override;
  // The four switches start on; each raises its change once.
  void InitSwitches() override;

 private:
  void Subscribe();
  std::vector<engine::Subscription> _subscriptions;
  bool _subscribed = false;
  bool _isInited = false;
};

}  // namespace game
