#include "game/presentation/CarCustomizationHandler.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/CarVisual.hpp"
#include "game/presentation/NumberPlate.hpp"
#include "game/presentation/WheelModelShape.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(CarCustomizationHandler);

namespace {

// The material slot a part's colour goes into, and whether the colour tints (paint) or replaces it.
struct Slot {
  std::size_t index;
  bool tint;
};

bool IsWheelMesh(const engine::MeshRenderer& renderer) { return renderer.GetGameObject()->Name() == "WheelMesh"; }

// +1 for a wheel on the car's right, -1 on its left.
float SideOf(const Wheel& wheel) { return wheel.GetTransform().LocalPosition().x < 0 ? -1.0f : 1.0f; }

}  // namespace

void CarCustomizationHandler::Start() { Remember(); }

void CarCustomizationHandler::Remember() {
  if (_remembered) return;
  _remembered = true;
  _wheels = GetComponentsInChildren<Wheel>(true);
  for (Wheel* wheel : _wheels) _startMounts.push_back(wheel->GetTransform().LocalPosition());
}

void CarCustomizationHandler::ApplySettings(const CustomizationData& userData, const CarCustomizationItem* carData) {
  Remember();
  SetWheels(userData.WheelId, carData ? carData->WheelSize : 1.0f);
  // The mounts first: the wheels take their new place as their own when they re-install for the tilt.
  SetClearance(userData.Clearance);
  SetWheelsAngle(userData.Camber);
  SetNumber(userData.Number);
  SetColor(CarPart::Body, userData.BodyColor);
  SetColor(CarPart::Windows, userData.WindowsColor);
  SetColor(CarPart::Wheels, userData.WheelsColor);
}

void CarCustomizationHandler::SetColor(CarPart part, engine::Color color) {
  if (part == CarPart::None) return;
  const Slot slot = part == CarPart::Body      ? Slot{CarBodyModel::Paint, true}
                    : part == CarPart::Windows ? Slot{CarBodyModel::Glass, false}
                                               : Slot{CarBodyModel::Rim, false};
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (IsWheelMesh(*renderer) != (part == CarPart::Wheels)) continue;
    auto materials = renderer->Materials();
    if (slot.index >= materials.size() || !materials[slot.index]) continue;
    auto own = std::make_shared<engine::Material>(*materials[slot.index]);
    engine::Color& target = slot.tint ? own->Tint : own->Albedo;
    target = {color.r, color.g, color.b, target.a};
    materials[slot.index] = own;
    renderer->SetMaterials(std::move(materials));
  }
}

void CarCustomizationHandler::SetNumber(std::string number) {
  _number = std::move(number);
  const CarVisual* visual = GetComponent<CarVisual>();
  const std::string shown = !_number.empty() ? _number : NumberPlate::TextOfCar(visual ? visual->_carId : 0);
  const auto plate = CarBodyBuilder::PlateMaterial(shown);
  // Every panel carries the body's materials, so the plate follows whichever panel holds it.
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (IsWheelMesh(*renderer)) continue;
    auto materials = renderer->Materials();
    if (materials.size() != CarBodyModel::BodyPartCount) continue;
    materials[CarBodyModel::Plate] = plate;
    renderer->SetMaterials(std::move(materials));
  }
}

void CarCustomizationHandler::SetClearance(float clearance) {
  Remember();
  _clearance = clearance;
  PlaceMounts();
}

void CarCustomizationHandler::SetWheelsAngle(float degrees) {
  Remember();
  _camber = degrees;
  PlaceMounts();
  for (Wheel* wheel : _wheels) {
    engine::GameObject* view = wheel->WheelView.Get();
    if (!view) continue;
    // Mirrored on the left, so both tops lean the same way relative to the car.
    const float side = SideOf(*wheel);
    view->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees * side), glm::vec3(0, 0, 1)));
    wheel->Init();  // the wheel spins the model about its new tilt and keeps its new mount
  }
}

void CarCustomizationHandler::PlaceMounts() {
  const float tilt = _camber > 0 ? std::tan(glm::radians(_camber)) : 0.0f;
  for (std::size_t i = 0; i < _wheels.size(); ++i) {
    const auto* collider = _wheels[i]->GetComponent<engine::WheelCollider>();
    const float out = collider ? collider->Radius() * tilt : 0.0f;
    _wheels[i]->GetTransform().SetLocalPosition(_startMounts[i] + glm::vec3(out * SideOf(*_wheels[i]), _clearance, 0));
  }
}

void CarCustomizationHandler::SetWheels(std::int32_t wheelId, float size) {
  Remember();
  if (wheelId == _currentWheelId && size == _currentWheelSize) return;
  const auto shape = WheelModelShape::Of(*GetGameObject()->GetScene(), wheelId);
  if (!shape) {
    if (wheelId != 0) engine::log::Warning("[CarWheels::SetWheels] No wheel model '{0}'", wheelId);
    return;
  }
  // The model's proportions on this car's tyre size: its radius is the collider's, scaled.
  const float width = shape->width / std::max(shape->radius, 0.01f);
  float radius = 0.33f;
  for (Wheel* wheel : _wheels) {
    engine::GameObject* view = wheel->WheelView.Get();
    if (!view) continue;
    if (const auto* collider = wheel->GetComponent<engine::WheelCollider>()) radius = collider->Radius();
    const float r = radius * (size > 0 ? size : 1);
    std::vector<std::shared_ptr<engine::Material>> materials;
    std::vector<engine::GameObject*> fitted;
    for (engine::Transform* child : view->GetTransform().Children())
      if (auto* old = child->GetGameObject()->GetComponent<engine::MeshRenderer>(); old && IsWheelMesh(*old)) {
        materials = old->Materials();  // the paint goes over to the new model
        fitted.push_back(child->GetGameObject());
      }
    for (engine::GameObject* old : fitted) {
      old->SetActive(false);  // gone from this frame on; destroyed at its end
      engine::Destroy(old);
    }
    if (materials.empty()) continue;
    const auto mesh = CarBodyBuilder::Wheel(r, r * width, shape->spokes);
    auto* renderer = CarBodyBuilder::AddRenderer(*view, "WheelMesh", mesh, materials);
    if (SideOf(*wheel) < 0) renderer->GetTransform().SetLocalEulerAngles({0, 180, 0});
    CarBodyBuilder::FitWheelCollider(*view, *mesh);
  }
  _currentWheelId = wheelId;
  _currentWheelSize = size;
  ++_wheelLoads;
}

}  // namespace game
