/*
 * Attach builds the body and wheels and adds the component that remembers them; LateUpdate then
 * rolls the wheels by how far the car has moved since the previous call. Nothing needs to report a
 * speed, as the position alone drives the spin.
 */
#include "game/presentation/TrafficCarLook.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/presentation/CarBodyBuilder.hpp"

namespace game {

STREETLINE_COMPONENT(TrafficCarLook);

TrafficCarLook* TrafficCarLook::Attach(engine::GameObject& car, const CarBodyParams& params) {
  if (engine::Runtime::Get().Headless()) return nullptr;
  const CarBodyModel& model = CarBodyBuilder::Shared(params, CarBodyDetail::Light);
  auto materials = model.bodyMaterials;
  // The shared model's paint is copied before tinting, so the colour stays on this car instead of
  // reaching others using the same model.
  auto paint = std::make_shared<engine::Material>(*materials[CarBodyModel::Paint]);
  paint->Tint = params.color;
  materials[CarBodyModel::Paint] = paint;
  CarBodyBuilder::AddRenderer(car, "Body", model.body, std::move(materials));

  auto* look = car.AddComponent<TrafficCarLook>();
  look->_wheelRadius = params.wheelRadius;
  // Starting from the current position keeps the first LateUpdate from counting the distance from
  // the world origin as travel.
  look->_lastPosition = car.GetTransform().Position();
  for (std::size_t i = 0; i < model.wheelPositions.size(); ++i) {
    engine::GameObject* wheel = car.GetScene()->CreateObject("Wheel", &car.GetTransform());
    wheel->SetLayer(car.Layer());
    wheel->GetTransform().SetLocalPosition(model.wheelPositions[i]);
    engine::MeshRenderer* mesh = CarBodyBuilder::AddRenderer(*wheel, "WheelMesh", model.wheel, model.wheelMaterials);
    // Rims face outward on both sides.
    if (model.wheelPositions[i].x < 0) mesh->GetTransform().SetLocalEulerAngles({0, 180, 0});
    look->_wheels[i] = wheel;
  }
  return look;
}

void TrafficCarLook::LateUpdate() {
  const engine::Transform& self = GetTransform();
  const glm::vec3 position = self.Position();
  // Projecting on the forward axis makes reversing negative and ignores sideways movement.
  const float travelled = glm::dot(position - _lastPosition, self.Forward());
  _lastPosition = position;
  // Distance over radius is the angle in radians: 0.33 m on a 0.33 m wheel adds about 57.3
  // degrees. The wrap keeps the sum small, so float precision holds on long drives.
  _spinDegrees = std::fmod(_spinDegrees + glm::degrees(travelled / _wheelRadius), 360.0f);
  for (const auto& wheel : _wheels)
    if (engine::GameObject* w = wheel.Get()) w->GetTransform().SetLocalEulerAngles({_spinDegrees, 0, 0});
}

}  // namespace game
