/*
 * Turns one generated body mesh into separate objects for the body, doors, bonnet, bumpers and
 * glass. Split subdivides the mesh and gives each triangle to a part by its material, position and
 * normal; Shared keeps the result per shape; Build hangs the parts under the car and sets up how
 * they break or come loose. The pieces stay in the body's own frame, so every object sits at the
 * same position, and hinges, colliders and check points are taken straight from the mesh bounds.
 */
#include "game/presentation/CarPanels.hpp"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/MeshSubdivision.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/GlassDO.hpp"

namespace game {
namespace {

// Short enough for a dent to bend a panel, long enough to keep llvmpipe's triangle count low:
// the body's stations already stand under 0.3 m apart along the car, so this cuts its wide strips only.
constexpr float kDentEdge = 0.45f;
constexpr int kMaxSplits = 6;

struct PartSetUp {
  float mass, looseForce, breakForce;
};

// Doors are the heaviest and hold the longest, and the bumpers let go first. The default also
// takes Body and Glass, but Build handles those two before it asks.
PartSetUp SetUpOf(CarPanels::Part part) {
  switch (part) {
    case CarPanels::DoorLeft:
    case CarPanels::DoorRight: return {18, 45, 6000};
    case CarPanels::Hood: return {14, 40, 5000};
    default: return {9, 25, 3000};  // bumpers
  }
}

// A hinge along one edge of the part's box, swinging away from the car.
PartJoint HingeOf(CarPanels::Part part, const engine::Bounds& b) {
  PartJoint j;
  j.useLimits = true;
  j.UseDetachSpeed = true;
  j.maxDetachSpeed = 28;  // m/s: the wind tears a hanging panel off
  j.DetachTime = 2.5f;
  j.springDamper = 2;
  j.springForceMaxSpeed = 40;
  const glm::vec3 c = b.Center();
  switch (part) {
    case CarPanels::DoorLeft:
      j.hingeAnchor = {c.x, c.y, b.Max.z};  // hung at its front edge
      j.hingeAxis = {0, 1, 0};
      j.minLimit = -70, j.maxLimit = 0;
      j.springTargetPositionMaxSpeed = -70;
      break;
    case CarPanels::DoorRight:
      j.hingeAnchor = {c.x, c.y, b.Max.z};
      j.hingeAxis = {0, 1, 0};
      j.minLimit = 0, j.maxLimit = 70;
      j.springTargetPositionMaxSpeed = 70;
      break;
    case CarPanels::Hood:
      j.hingeAnchor = {c.x, b.Max.y, b.Min.z};  // at the windscreen
      j.hingeAxis = {1, 0, 0};
      j.minLimit = -60, j.maxLimit = 0;
      j.springTargetPositionMaxSpeed = -60;
      break;
    default:
      j.hingeAnchor = {b.Max.x, c.y, c.z};  // one end hangs, the other drags
      j.hingeAxis = {0, 1, 0};
      j.minLimit = -35, j.maxLimit = 35;
      j.springTargetPositionMaxSpeed = part == CarPanels::BumperFront ? 35 : -35;
      break;
  }
  return j;
}

}  // namespace

// The names stand in the order of the Part enum, so a new part needs its name at the same place.
// PartCount itself is not a valid argument.
const char* CarPanels::Name(Part part) {
  static const char* const names[PartCount] = {"Body", "DoorLeft", "DoorRight", "Hood", "BumperFront", "BumperRear",
                                               "Glass"};
  return names[part];
}

// The tests run from the most specific to the least, and the first match wins; what matches none
// stays with the body.
std::vector<std::shared_ptr<engine::Mesh>> CarPanels::Split(const engine::Mesh& body, const CarBodyParams& p) {
  const auto fine = engine::Subdivided(body, kDentEdge, kMaxSplits);
  const float L = p.length * 0.5f, W = p.width * 0.5f;
  // The doors fill the gap between the wheels, less a margin. With a wheelbase of 2.6 and a wheel
  // radius of 0.33 they run from z = -0.85 to z = 0.89.
  const float doorFront = p.wheelbase * 0.5f - p.wheelRadius - 0.08f;
  const float doorRear = -p.wheelbase * 0.5f + p.wheelRadius + 0.12f;
  return engine::SplitByTriangles(*fine, PartCount, [&](const glm::vec3& at, const glm::vec3& n, std::size_t submesh) {
    if (submesh == CarBodyModel::Glass) return int(Glass);
    // Decided before the bumpers, whose zones at the nose and tail would otherwise take low lamps
    // along.
    if (submesh == CarBodyModel::HeadLights || submesh == CarBodyModel::TailLights) return int(Body);
    const bool paint = submesh == CarBodyModel::Paint;
    // A door is paint that faces sideways, lies in the outer part of the width and stands between
    // the sill and the belt. The limit on the normal keeps upward faces such as the bonnet out.
    if (paint && std::abs(n.x) > 0.6f && std::abs(at.x) > W * 0.6f && at.z > doorRear && at.z < doorFront &&
        at.y > p.clearance + 0.12f && at.y < p.beltHeight + 0.02f)
      return int(at.x < 0 ? DoorLeft : DoorRight);
    // Faces that look up near the nose. This comes before the bumper test, which ignores direction
    // and would claim low faces at the very front.
    if (paint && n.y > 0.5f && at.z > L - p.bonnetLength + 0.08f && at.y > p.beltHeight - 0.35f) return int(Hood);
    if (at.y < p.beltHeight - 0.12f && at.z > L - 0.22f) return int(BumperFront);
    if (at.y < p.beltHeight - 0.12f && at.z < -L + 0.2f) return int(BumperRear);
    return int(Body);
  });
}

std::vector<std::shared_ptr<engine::Mesh>> CarPanels::Shared(const engine::Mesh& body, const CarBodyParams& params) {
  // Weak, so a shape no car shows any more gives its meshes back.
  auto& cache = LastingState<std::map<std::string, std::vector<std::weak_ptr<engine::Mesh>>>>();
  // A shape seen for the first time gets an empty entry here, which the check for an empty list
  // below sends on to Split.
  auto& cached = cache[CarBodyBuilder::ShapeKey(params)];
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  for (const auto& weak : cached)
    if (auto mesh = weak.lock()) meshes.push_back(std::move(mesh));
  // All or nothing: if even one mesh of the set has expired, the whole set is cut again. Cars
  // still holding the older meshes keep them.
  if (!cached.empty() && meshes.size() == cached.size()) return meshes;
  meshes = Split(body, params);
  const bool headless = engine::Runtime::Get().Headless();
  for (const auto& mesh : meshes) {
    // Headless nothing is drawn: a panel keeps only what dents and parts read.
    if (headless) mesh->EditNormals() = {}, mesh->EditColors() = {}, mesh->EditUvs() = {};
    CarBodyBuilder::ShrinkToFit(*mesh);
  }
  cached.assign(meshes.begin(), meshes.end());
  return meshes;
}

engine::MeshRenderer* CarPanels::Build(engine::GameObject& car, const engine::Mesh& body, const CarBodyParams& params,
                                       const std::vector<std::shared_ptr<engine::Material>>& materials,
                                       const glm::vec3& bodyPosition) {
  const auto meshes = Shared(body, params);
  engine::MeshRenderer* bodyRenderer = nullptr;
  for (int i = 0; i < PartCount; ++i) {
    const Part part = Part(i);
    // The body object is made even when its mesh is empty, so the returned renderer is never null.
    if (part != Body && meshes[std::size_t(i)]->Indices().empty()) continue;  // this body has no such panel
    engine::GameObject* object = car.GetScene()->CreateObject(Name(part), &car.GetTransform());
    object->SetLayer(car.Layer());
    object->GetTransform().SetLocalPosition(bodyPosition);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(meshes[std::size_t(i)]);
    renderer->SetMaterials(materials);
    if (part == Body) {
      bodyRenderer = renderer;
      continue;
    }
    // Glass breaks where it sits, so it gets no hinge and no collider here.
    if (part == Glass) {
      auto* glass = object->AddComponent<GlassDO>();
      glass->Health = 60;
      glass->GlassMaterialIndex = CarBodyModel::Glass;
      glass->BrokenGlassMaterial = engine::Color(0.78f, 0.8f, 0.82f, 0.9f);  // crazed white
      glass->DestroyClip = "audio/vehicle/GlassBreak.wav";
      continue;
    }
    const engine::Bounds bounds = meshes[std::size_t(i)]->GetBounds();
    // Shaped now, switched on only when the panel hangs loose.
    auto* collider = object->AddComponent<engine::BoxCollider>();
    // Each side is at least 0.05, as a nearly flat panel would otherwise give a box with almost no
    // thickness.
    collider->SetSize(glm::max(bounds.Size(), glm::vec3(0.05f)));
    collider->SetCenter(bounds.Center());
    collider->SetEnabled(false);
    auto* panel = object->AddComponent<DetachableObject>();
    const PartSetUp setUp = SetUpOf(part);
    panel->Mass = setUp.mass;
    panel->LooseForce = setUp.looseForce;
    panel->BreakForce = setUp.breakForce;
    panel->Joints = {HingeOf(part, bounds)};
    // The centre and two points halfway from it to opposite corners of the box. For bounds from 0
    // to 1 along an axis these lie at 0.5, 0.25 and 0.75.
    panel->DamageCheckPoints = {bounds.Center(), bounds.Min * 0.5f + bounds.Center() * 0.5f,
                                bounds.Max * 0.5f + bounds.Center() * 0.5f};
  }
  return bodyRenderer;
}

}  // namespace game
