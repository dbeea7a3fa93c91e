#include "game/presentation/CarVisual.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderWorld.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/CarPanels.hpp"
#include "game/presentation/NumberPlate.hpp"
#include "game/presentation/TransformRotationShadow.hpp"
#include "game/vehicle/CarBodyLook.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/vehicle/VehicleDamageController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(CarVisual);

void CarVisual::Visit(engine::Archive& a) {
  a.Field("_bodyId", _bodyId);
  a.Field("_carId", _carId);
}

void CarVisual::Awake() {
  // Built headless too: crashes dent the meshes and break off their panels there as well.
  auto* vehicle = GetComponent<VehicleController>();
  const CarBodyParams* found = _bodyId.empty() ? nullptr : CarBodyCatalog::Find(_bodyId);
  CarBodyParams params = found ? *found : CarBodyCatalog::ForCar(_carId);

  // Fit the body to the physics: its size, and its wheel arches over the wheel mounts.
  std::vector<Wheel*> wheels = GetComponentsInChildren<Wheel>(true);
  float front = -1e9f, rear = 1e9f, mountY = 0, travel = 0.25f;
  for (Wheel* wheel : wheels) {
    const glm::vec3 mount = wheel->GetTransform().LocalPosition();
    front = std::max(front, mount.z);
    rear = std::min(rear, mount.z);
    mountY = mount.y;
    params.track = std::max(params.track, std::abs(mount.x));
    if (auto* collider = wheel->GetComponent<engine::WheelCollider>()) {
      travel = collider->SuspensionDistance();
      params.wheelRadius = collider->Radius();
    }
  }
  if (auto* look = GetComponent<CarBodyLook>()) {
    params.width = look->Size.x;
    params.height = look->Size.y;
    params.length = look->Size.z;
    params.color = look->BodyColor;
  }
  if (!wheels.empty()) params.wheelbase = front - rear;
  const CarBodyModel& model = CarBodyBuilder::Shared(params);

  auto materials = model.bodyMaterials;
  auto paint = std::make_shared<engine::Material>(*materials[CarBodyModel::Paint]);
  paint->Tint = params.color;
  materials[CarBodyModel::Paint] = paint;
  materials[CarBodyModel::Plate] = CarBodyBuilder::PlateMaterial(NumberPlate::TextOfCar(_carId));
  // The wheel centres hang about half their travel below the mounts at rest.
  const float restY = wheels.empty() ? params.wheelRadius : mountY - travel * 0.5f;
  _body = CarPanels::Build(*GetGameObject(), *model.body, params, materials,
                           {0, restY - model.wheelPositions[0].y, (front + rear) * 0.5f});

  // A soft dark patch on the road under the body, at every quality level (the
  // sun's shadow map may be off or too coarse to ground the car).
  // Its dark middle covers the body's footprint and fades out beyond it.
  const float groundY = restY - params.wheelRadius + 0.06f;
  auto* contact = CarBodyBuilder::AddRenderer(*GetGameObject(), "ContactShadow",
                              engine::MeshFactory::Plane(params.width / 0.7f, params.length / 0.75f),
                              {engine::Material::ContactShadowOf(0.7f)});
  contact->GetTransform().SetLocalPosition({0, groundY, (front + rear) * 0.5f});
  contact->GetGameObject()->AddComponent<TransformRotationShadow>();

  // Crashes dent the panels, not the ground patch: its corners pushed about would stick out as spikes.
  if (auto* damage = GetComponent<VehicleDamageController>()) damage->IgnoreDeformMeshes.emplace_back(contact);
  for (Wheel* wheel : wheels) {
    engine::GameObject* view = wheel->WheelView.Get();
    if (!view) continue;
    auto* renderer = CarBodyBuilder::AddRenderer(*view, "WheelMesh", model.wheel, model.wheelMaterials);
    if (wheel->GetTransform().LocalPosition().x < 0) renderer->GetTransform().SetLocalEulerAngles({0, 180, 0});
    CarBodyBuilder::FitWheelCollider(*view, *model.wheel);
  }

  if (vehicle && !VehicleController::VisibilityProbe && !engine::Runtime::Get().Headless()) {
    VehicleController::VisibilityProbe = [](const VehicleController& car) {
      const auto* visual = car.GetComponent<CarVisual>();
      return visual && visual->BodyRenderer() && visual->BodyRenderer()->IsVisible();
    };
  }
}

}  // namespace game
