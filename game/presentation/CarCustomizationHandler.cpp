#include "game/presentation/CarCustomizationHandler.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/data/CustomizationData.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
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

}  // namespace

void CarCustomizationHandler::Start() { Remember(); }

void CarCustomizationHandler::Remember() {
  if (_remembered) return;
  _remembered = true;
  _wheels = GetComponentsInChildren<Wheel>(true);
  for (Wheel* wheel : _wheels) _startHeight.push_back(wheel->GetTransform().LocalPosition().y);
}

void CarCustomizationHandler::ApplySettings(const CustomizationData& userData) {
  Remember();
  // The mounts first: the wheels take their new place as their own when they re-install for the tilt.
  SetClearance(userData.Clearance);
  SetWheelsAngle(userData.Camber);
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

void CarCustomizationHandler::SetClearance(float clearance) {
  Remember();
  for (std::size_t i = 0; i < _wheels.size(); ++i) {
    engine::Transform& mount = _wheels[i]->GetTransform();
    glm::vec3 p = mount.LocalPosition();
    p.y = _startHeight[i] + clearance;
    mount.SetLocalPosition(p);
  }
}

void CarCustomizationHandler::SetWheelsAngle(float degrees) {
  Remember();
  for (Wheel* wheel : _wheels) {
    engine::GameObject* view = wheel->WheelView.Get();
    if (!view) continue;
    // Mirrored on the left, so both tops lean the same way relative to the car.
    const float side = wheel->GetTransform().LocalPosition().x < 0 ? -1.0f : 1.0f;
    view->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees * side), glm::vec3(0, 0, 1)));
    wheel->Init();  // the wheel spins the model about its new tilt
  }
}

}  // namespace game
