/*
 * Builds the movement and rotation controllers for a car, ticks them each frame and detaches them
 * on destruction. UseControls() has to come before Initialize(), which picks the source once and
 * creates keyboard controls, owned here, if none was given. Update() does nothing until
 * Initialize() has run.
 */
#include "game/vehicle/input/VehicleInput.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/KeyboardDriveControls.hpp"
#include "game/vehicle/input/MovementController.hpp"
#include "game/vehicle/input/RotationController.hpp"

namespace game {

STREETLINE_COMPONENT(VehicleInput);

VehicleInput::VehicleInput() = default;
VehicleInput::~VehicleInput() = default;

void VehicleInput::Initialize(CarController& car) {
  Car = &car;
  IDriveControls* controls = _externalControls;
  if (!controls) {
    _keyboard = std::make_unique<KeyboardDriveControls>();
    controls = _keyboard.get();
  }
  // Its constructor subscribes to the switches, so it must exist before InitSwitches() or the car
  // would miss their first reports.
  _movementController = std::make_unique<MovementController>(car, *controls);
  ControlsChosen.Raise(*controls);
  controls->InitSwitches();
  if (ApplicationHelper::IsMobilePlatform()) _rotationController = std::make_unique<MobileRotationController>();
  else _rotationController = std::make_unique<DesktopRotationController>();
  car.MovementControl = _movementController.get();
  car.RotationControl = _rotationController.get();
  IsInitialized = true;
}

void VehicleInput::Update() {
  if (!IsInitialized) return;
  _movementController->Tick(engine::Time::DeltaTime());
  _rotationController->Tick(Sensitivity);
}

void VehicleInput::OnDestroy() {
  if (Car) {
    // The car holds bare pointers to objects owned here, so they are cleared before they dangle,
    // but only if another controller has not taken their place.
    if (Car->MovementControl == _movementController.get()) Car->MovementControl = nullptr;
    if (Car->RotationControl == _rotationController.get()) Car->RotationControl = nullptr;
  }
}

}  // namespace game
