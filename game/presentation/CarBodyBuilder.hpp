#pragma once
// Builds a car's body and its wheel from a body record: smooth painted
// panels (tinted by the car's paint) with wheel arches over the wheels, black
// trim, opaque tinted glass, emissive head and tail lights and textured
// number plates; a tyre with a spoked rim.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "game/presentation/CarBodyParams.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

// Full for the cars a player looks at; Light for the city's traffic.
enum class CarBodyDetail { Full, Light };

struct CarBodyModel {
  enum BodyPart { Paint, Trim, Glass, HeadLights, TailLights, Plate, BodyPartCount };
  enum WheelPart { Tyre, Rim, WheelPartCount };

  // Submeshes in BodyPart order, one material each; the paint's Tint is the car's colour.
  std::shared_ptr<engine::Mesh> body;
  std::vector<std::shared_ptr<engine::Material>> bodyMaterials;
  // Centred on the axle, which runs along X; the rim faces +X (turn it for the left side).
  std::shared_ptr<engine::Mesh> wheel;
  std::vector<std::shared_ptr<engine::Material>> wheelMaterials;
  // Wheel centres: front left, front right, rear left, rear right.
  std::array<glm::vec3, 4> wheelPositions{};
};

class CarBodyBuilder {
 public:
  static CarBodyModel Build(const CarBodyParams& params, CarBodyDetail detail = CarBodyDetail::Full);
  // Built once per shape and detail and shared by every car of that shape; each car gets its own paint.
  static const CarBodyModel& Shared(const CarBodyParams& params, CarBodyDetail detail = CarBodyDetail::Full);
  // Names everything of `params` that shapes the meshes (all but the paint).
  static std::string ShapeKey(const CarBodyParams& params, CarBodyDetail detail = CarBodyDetail::Full);
  // The plate material showing `text`.
  static std::shared_ptr<engine::Material> PlateMaterial(const std::string& text);
  // A tyre and rim (submeshes in WheelPart order) of a wheel model, for the customization.
  static std::shared_ptr<engine::Mesh> Wheel(float radius, float width, int spokes);
  // The tyre's and the rim's materials (WheelPart order), the rim in `rim`.
  static std::vector<std::shared_ptr<engine::Material>> WheelMaterials(engine::Color rim);
  // The hull a wheel model rolls on once it has come off the car: off while the wheel is on.
  static void FitWheelCollider(engine::GameObject& model, const engine::Mesh& wheel);
  // Gives back the spare room its arrays grew with: shared meshes last a whole scene or run.
  static void ShrinkToFit(engine::Mesh& mesh);
  // A child object of `parent` drawing `mesh`.
  static engine::MeshRenderer* AddRenderer(engine::GameObject& parent, const std::string& name,
                                           const std::shared_ptr<engine::Mesh>& mesh,
                                           std::vector<std::shared_ptr<engine::Material>> materials);
};

}  // namespace game
