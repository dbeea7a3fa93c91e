/*
 * Keeps one car model in the lobby and dresses it in the customization data. UpdatePreview stores
 * the data first, then either applies it to the present model or removes that model and starts
 * Spawn, which waits briefly, makes the new one, parks it and applies the data. The setters go
 * through Handler to the model and do nothing while there is none.
 */
#include "game/screens/lobby/CarPreview.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/ObjectLoader.hpp"
#include "game/data/UserData.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(CarPreview);

void CarPreview::Visit(engine::Archive& a) { a.Field("_modelPoint", _modelPoint); }

void CarPreview::UpdatePreview(std::int32_t carId) {
  UserData& user = UserData::Instance();
  _currentCarData = user.IsInitialized() ? user.CarCustomization().Get(carId) : UserData::GetDefaultCustomization(carId);
  // If the model is still on its way, Apply finds no handler, but Spawn applies the data stored
  // above once the model is there.
  if (carId == _currentCarId) {
    Apply();
    return;
  }
  _currentCarId = carId;
  if (_model) engine::Destroy(_model.Get());
  _model.Reset();
  // Drops a spawn still waiting for the car chosen before, which would otherwise appear next to
  // the new one.
  StopRoutine(_spawning);
  _spawning = StartRoutine(Spawn(carId));
}

engine::Routine CarPreview::Spawn(std::int32_t carId) {
  co_await engine::WaitForSeconds{SpawnDelaySeconds};
  const auto car = TemplateLoader::LoadCar(carId);
  if (!car) {
    engine::log::Error("[CarPreview::UpdatePreview] No model for car '{0}'", carId);
    co_return;
  }
  // Without a model point the car hangs under this object itself.
  engine::GameObject* point = _modelPoint ? _modelPoint.Get() : GetGameObject();
  engine::GameObject* model = car->Instantiate(*GetGameObject()->GetScene(), &point->GetTransform());
  if (!model) co_return;
  Park(*model);
  _model = model;
  ++_spawnCount;
  Apply();
}

void CarPreview::Park(engine::GameObject& model) {
  // The body goes kinematic and the controller off, so neither forces nor driving move the car.
  if (auto* body = model.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  if (auto* controller = model.GetComponent<CarController>()) controller->SetEnabled(false);
  // Without physics the wheels would hang at full travel: they rest half way up
  // instead, as the body is drawn for, and the car is lifted onto them.
  float lift = 0;
  for (Wheel* wheel : model.GetComponentsInChildren<Wheel>(true)) {
    wheel->SetEnabled(false);
    auto* collider = wheel->GetComponent<engine::WheelCollider>();
    if (!collider) continue;
    collider->SetEnabled(false);
    // Half the suspension travel. The wheel's view moves down by this much from its present place.
    const float rest = collider->SuspensionDistance() * 0.5f;
    if (engine::GameObject* view = wheel->WheelView.Get()) {
      engine::Transform& t = view->GetTransform();
      t.SetLocalPosition(t.LocalPosition() - glm::vec3(0, rest, 0));
    }
    // The lift that puts the lowest wheel's bottom at height 0. With radius 0.35, wheel height 0.3
    // and travel 0.2, rest is 0.1, the centre sits at 0.2 and the lift is 0.15. As it starts from
    // 0, the car is never lowered.
    lift = std::max(lift, collider->Radius() - (wheel->GetTransform().LocalPosition().y - rest));
  }
  model.GetTransform().SetLocalPosition({0, lift, 0});
}

void CarPreview::Apply() {
  // Counts the calls, also those that find no model to dress.
  ++_applyCount;
  if (CarCustomizationHandler* handler = Handler()) {
    const CarItem* car = GameCatalogs::Instance().Car().Items().Find(_currentCarId);
    // A car missing from the catalog is still dressed, with null for its catalog customization.
    handler->ApplySettings(_currentCarData, car ? car->Customization : nullptr);
  }
}

CarCustomizationHandler* CarPreview::Handler() const {
  engine::GameObject* model = _model.Get();
  return model ? model->GetComponent<CarCustomizationHandler>() : nullptr;
}

// This and the setters below leave _currentCarData alone, so a model made later is dressed from
// that data and not from these live changes.
void CarPreview::SetColor(CarPart part, engine::Color color) {
  if (CarCustomizationHandler* handler = Handler()) handler->SetColor(part, color);
}

void CarPreview::SetClearance(float clearance) {
  if (CarCustomizationHandler* handler = Handler()) handler->SetClearance(clearance);
}

void CarPreview::SetCamber(float degrees) {
  if (CarCustomizationHandler* handler = Handler()) handler->SetWheelsAngle(degrees);
}

void CarPreview::SetWheels(std::int32_t wheelId, float size) {
  if (CarCustomizationHandler* handler = Handler()) handler->SetWheels(wheelId, size);
}

void CarPreview::SetNumber(const std::string& text) {
  if (CarCustomizationHandler* handler = Handler()) handler->SetNumber(text);
}

}  // namespace game
