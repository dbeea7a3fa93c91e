/*
 * Sets up a driving test in a scene: a square collider, flat or tilted to a grade, a surface
 * detector beside it, and a car made from its template. Build gives back the collider, which
 * AddView takes together with a spawned car to add the drawn ground and a camera. Collision does
 * not depend on AddView, so a run that needs no picture can leave it out.
 */
#include "game/scenarios/TestGround.hpp"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFactory.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "game/camera/CameraController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "game/vehicle/SurfaceSettings.hpp"

namespace game {

engine::MeshCollider* TestGround::Build(engine::Scene& scene, float size, int cells, const ProvingGround& kind) {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;
  const float step = size / static_cast<float>(cells);
  // The points are centred on the origin, one more per side than there are cells, and cells must
  // be at least 1. Size 100 with 4 cells gives a step of 25 and 25 points, from -50 to 50 each
  // way.
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) vertices.emplace_back(-size / 2 + x * step, 0.0f, -size / 2 + z * step);
  const auto row = static_cast<std::uint32_t>(cells + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      const std::uint32_t i = z * row + x;
      // Both triangles wind counter-clockwise seen from above, so their normals point up. With 4
      // cells a row is 5 points: the cell at x 1, z 1 has i = 6 and gives 6, 11, 7 and 7, 11, 12.
      indices.insert(indices.end(), {i, i + row, i + 1, i + 1, i + row, i + row + 1});
    }
  engine::GameObject* ground = scene.CreateObject("Ground");
  ground->SetLayer(kind.layer);
  // The negative angle about X lifts the +Z side: a grade of 0.1 is about 5.7 degrees, 1 metre up
  // for 10 along.
  ground->GetTransform().SetRotation(glm::angleAxis(-std::atan(kind.grade), glm::vec3(1, 0, 0)));
  auto* mesh = ground->AddComponent<engine::MeshCollider>();
  mesh->SetMesh(std::move(vertices), std::move(indices));
  scene.CreateObject("Surfaces")->AddComponent<SurfaceDetector>()->UseSettings(SurfaceSettings::kGameSurfaces);
  return mesh;
}

namespace {

// Asphalt grey with a lighter line along two edges: tiled, a grid of squares.
std::shared_ptr<engine::Texture> GridTexture() {
  constexpr int kSide = 64;
  engine::Image image(kSide, kSide, engine::Color(0.32f, 0.33f, 0.35f));
  for (int i = 0; i < kSide; ++i)
    for (int line = 0; line < 2; ++line) {
      image.SetPixel(i, line, engine::Color(0.85f, 0.85f, 0.8f));
      image.SetPixel(line, i, engine::Color(0.85f, 0.85f, 0.8f));
    }
  return std::make_shared<engine::Texture>(std::move(image));
}

}  // namespace

void TestGround::AddView(engine::Scene& scene, engine::MeshCollider& ground, CarController& car) {
  constexpr float kSquare = 10.0f;
  auto* look = ground.GetGameObject()->AddComponent<engine::MeshRenderer>();
  // Being on the collider's object gives the plane the same tilt. It is kSize across whatever size
  // Build was given, so the two match only when Build got kSize.
  look->SetMesh(engine::MeshFactory::Plane(kSize, kSize, kSquare));
  auto material = engine::Material::Colored(engine::Color::White());
  material->MainTexture = GridTexture();
  look->SetMaterial(std::move(material));
  look->SetCastShadows(false);
  engine::GameObject* rig = engine::Resources::Instantiate("Camera/P_CameraRig", scene);
  if (auto* camera = rig ? rig->GetComponent<CameraController>() : nullptr) camera->Initialize(car);
  else engine::log::Error("[TestGround::AddView] No camera rig: the run is not drawn");
}

CarController* TestGround::SpawnCar(engine::Scene& scene, int carId, const glm::vec3& position) {
  const std::string path = "Cars/P_Car_" + std::to_string(carId);
  if (!engine::Resources::TemplateExists(path)) {
    engine::log::Error("[TestGround::SpawnCar] No car template '{0}'", path);
    return nullptr;
  }
  engine::GameObject* object = engine::Resources::Instantiate(path, scene);
  auto* car = object ? object->GetComponent<CarController>() : nullptr;
  if (!car) {
    engine::log::Error("[TestGround::SpawnCar] '{0}' has no CarController", path);
    return nullptr;
  }
  // Placed first, so Init runs with the car already at its start.
  object->GetTransform().SetPosition(position);
  car->Init(CarUpgrades{});
  return car;
}

}  // namespace game
