/*
 * Turns collisions into dents, part damage and detaching force, and undoes the dents over about a
 * second. SetUp must come first, as it gathers the meshes, colliders and parts that the other
 * steps walk through. HandleCollision filters a contact and calls SetDamage per contact point,
 * which only changes working vertices and pending damage; FinalizeDamage then pushes the result to
 * meshes, colliders and parts once. TryRepair starts a routine that moves the same working
 * vertices back and finally returns to the shared mesh.
 */
#include "game/vehicle/VehicleDamageController.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/foundation/RoutineContainer.hpp"
#include "game/foundation/RoutineExtender.hpp"
#include "game/data/UserOptions.hpp"
#include "game/vehicle/DamageableObject.hpp"
#include "game/vehicle/DetachableObject.hpp"
#include "game/vehicle/MoveableDO.hpp"
#include "game/vehicle/PerlinNoise.hpp"
#include "game/vehicle/VehicleController.hpp"

namespace game {

STREETLINE_COMPONENT(VehicleDamageController);

namespace {
// Options exist once the profile is up; a car in a bare test scene dents.
bool LowQuality() {
  // The order matters: the instance is touched only once it is known to exist and be initialised.
  return UserOptions::Exists() && UserOptions::Instance().IsInitialized() &&
         UserOptions::Instance().Quality().Value() == GraphicsQualityLevel::Low;
}
// Shortens a vector to max and keeps its direction: length 70 with max 50 is scaled by 50/70.
// Shorter vectors and zero pass unchanged.
glm::vec3 ClampLength(const glm::vec3& v, float max) {
  const float length = glm::length(v);
  return length > max && length > 0 ? v * (max / length) : v;
}
}  // namespace

void VehicleDamageController::Visit(engine::Archive& a) {
  a.Field("_vehicleController", _vehicleController);
  a.Field("DamageFactor", DamageFactor);
  a.Field("MaxCollisionMagnitude", MaxCollisionMagnitude);
  a.Field("MaxImpulseMagnitude", MaxImpulseMagnitude);
  a.Field("MaxDeformRadiusInMaxMag", MaxDeformRadiusInMaxMag);
  a.Field("DeformMultiplier", DeformMultiplier);
  a.Field("MaxDeformDepth", MaxDeformDepth);
  a.Field("MaxContactPoints", MaxContactPoints);
  a.Field("MinTimeBetweenCollisions", MinTimeBetweenCollisions);
  a.Field("DamageDistanceCurve", DamageDistanceCurve);
  a.Field("UseNoise", UseNoise);
  a.Field("NoiseSize", NoiseSize);
  a.Field("CalculateNormals", CalculateNormals);
  a.Field("IgnoreDeformMeshes", IgnoreDeformMeshes);
  a.Field("IgnoreDeformColliders", IgnoreDeformColliders);
  a.Field("IgnoreFindInChildsMeshesAndColliders", IgnoreFindInChildsMeshesAndColliders);
  a.Field("EnableLogAndGizmo", EnableLogAndGizmo);
}

// Copies only the tuning values. The vehicle reference and the ignore lists point at one car's own
// objects and stay as they are, as does the log switch.
void VehicleDamageController::CopySettings(const VehicleDamageController& other) {
  DamageFactor = other.DamageFactor;
  MaxCollisionMagnitude = other.MaxCollisionMagnitude;
  MaxImpulseMagnitude = other.MaxImpulseMagnitude;
  MaxDeformRadiusInMaxMag = other.MaxDeformRadiusInMaxMag;
  DeformMultiplier = other.DeformMultiplier;
  MaxDeformDepth = other.MaxDeformDepth;
  MaxContactPoints = other.MaxContactPoints;
  MinTimeBetweenCollisions = other.MinTimeBetweenCollisions;
  DamageDistanceCurve = other.DamageDistanceCurve;
  UseNoise = other.UseNoise;
  NoiseSize = other.NoiseSize;
  CalculateNormals = other.CalculateNormals;
}

void VehicleDamageController::Start() { SetUp(); }

// Walks from the object up to the root, so listing one object excludes its whole subtree.
bool VehicleDamageController::Ignored(const engine::GameObject& object) const {
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    for (const auto& ignored : IgnoreFindInChildsMeshesAndColliders)
      if (ignored && &ignored->GetTransform() == t) return true;
  return false;
}

// Runs once; later calls return at once, so an early call and Start don't collect everything
// twice.
void VehicleDamageController::SetUp() {
  if (_isSetUp) return;
  _isSetUp = true;
  if (UserOptions::Exists() && UserOptions::Instance().IsInitialized())
    _qualitySubscription =
        UserOptions::Instance().Quality().Changed.Subscribe([this](const GraphicsQualityLevel&) { OnQualityChanged(); });
  RB = GetComponent<engine::Rigidbody>();
  if (!_vehicleController) _vehicleController = GetComponent<VehicleController>();

  std::vector<engine::MeshCollider*> used;
  for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const bool skipped = std::any_of(IgnoreDeformMeshes.begin(), IgnoreDeformMeshes.end(),
                                     [&](const auto& r) { return r.Get() == renderer; });
    // Renderers without a mesh have no vertices to dent.
    if (skipped || !renderer->GetMesh() || Ignored(*renderer->GetGameObject())) continue;
    const std::shared_ptr<engine::Mesh>& mesh = renderer->GetMesh();
    engine::MeshCollider* collider = renderer->GetComponent<engine::MeshCollider>();
    // An ignored collider keeps its shape while the mesh drawn over it still dents.
    if (collider && std::any_of(IgnoreDeformColliders.begin(), IgnoreDeformColliders.end(),
                                [&](const auto& c) { return c.Get() == collider; }))
      collider = nullptr;
    if (collider) {
      // The collider takes the renderer's vertices and indices, so one list of moved vertices can
      // later serve both.
      collider->SetMesh(mesh->Vertices(), mesh->Indices());
      used.push_back(collider);
    }
    _damageableMeshes.push_back({renderer->GetGameObject(), renderer, collider, mesh, nullptr, {}, false});
  }
  // Second pass, for colliders not paired with a renderer above. Each gets a mesh built from its
  // own shape, so denting and repair treat it like the rest, with no renderer to update.
  for (engine::MeshCollider* collider : GetComponentsInChildren<engine::MeshCollider>(true)) {
    const bool skipped = std::any_of(IgnoreDeformColliders.begin(), IgnoreDeformColliders.end(),
                                     [&](const auto& c) { return c.Get() == collider; });
    // A collider already paired must not be entered again, or two entries would write different
    // shapes to it.
    if (skipped || collider->Vertices().empty() || Ignored(*collider->GetGameObject()) ||
        std::find(used.begin(), used.end(), collider) != used.end())
      continue;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->EditVertices() = collider->Vertices();
    mesh->EditIndices() = collider->Indices();
    _damageableMeshes.push_back({collider->GetGameObject(), nullptr, collider, std::move(mesh), nullptr, {}, false});
  }
  for (DetachableObject* part : GetComponentsInChildren<DetachableObject>(true)) _detachableObjects.emplace_back(part);
  for (MoveableDO* part : GetComponentsInChildren<MoveableDO>(true)) MoveObjects.emplace_back(part);
  for (DamageableObject* part : GetComponentsInChildren<DamageableObject>(true))
    _damageableObjects.push_back({part, 0});

  // The centre is the mean over all vertices, so finely modelled meshes weigh more. With no
  // vertices it stays at the origin, which avoids a division by zero.
  glm::vec3 sum(0.0f);
  std::size_t count = 0;
  for (const DamageMeshData& data : _damageableMeshes) {
    const glm::vec3 offset = data.Object->GetTransform().LocalPosition();
    for (const glm::vec3& v : data.Pristine->Vertices()) sum += v + offset;
    count += data.Pristine->Vertices().size();
  }
  LocalCenterPoint = count ? sum / float(count) : glm::vec3(0.0f);
}

// Does nothing when the copy exists, so it can be called for every vertex hit. The working
// vertices start from the pristine ones.
void VehicleDamageController::Own(DamageMeshData& data) {
  if (data.Mesh) return;
  // A copy of its own, so the dent never shows on another car of the same body.
  data.Mesh = std::make_shared<engine::Mesh>(*data.Pristine);
  data.verts = data.Pristine->Vertices();
  if (engine::MeshRenderer* renderer = data.Renderer.Get()) renderer->SetMesh(data.Mesh);
}

// The reverse of Own: renderer and collider get the pristine shape back, and the copy and its
// working vertices are dropped. A later dent starts from a fresh copy.
void VehicleDamageController::Release(DamageMeshData& data) {
  if (!data.Mesh) return;
  if (engine::MeshRenderer* renderer = data.Renderer.Get()) renderer->SetMesh(data.Pristine);
  if (engine::MeshCollider* collider = data.MeshCollider.Get())
    collider->SetMesh(data.Pristine->Vertices(), data.Pristine->Indices());
  data.Mesh.reset();
  data.verts = {};
  data.damaged = false;
}

glm::vec3 VehicleDamageController::CenterPoint() const {
  return GetTransform().TransformPoint(LocalCenterPoint);
}

void VehicleDamageController::HandleCollision(const engine::Collision& collision, bool fromStay) {
  if (!_isSetUp || LowQuality()) return;
  const double now = engine::Time::Now();
  // The pause counts from the last hit that got through; contacts too weak to pass the test below
  // don't start it.
  if (now - LastHitTime < MinTimeBetweenCollisions) return;
  // The impulse is scaled by a thousandth and capped: 20000 becomes 20, and with the default cap
  // anything past 35000 counts as 35.
  const float impulse = std::min(MaxImpulseMagnitude, glm::length(collision.impulse) * 0.001f);
  const float relSpeed = glm::length(collision.relativeVelocity);
  float massFactor = 1;
  if (collision.rigidbody && !collision.rigidbody->IsKinematic() && RB && RB->Mass() > 0) {
    const float r = std::clamp(collision.rigidbody->Mass() / RB->Mass(), 0.0f, 1.0f);
    // Only bodies up to a tenth of the car's mass soften the hit: a ratio of 0.04 gives a factor
    // of 0.2. Heavier, kinematic or static ones keep 1.
    if (r <= 0.1f) massFactor = std::sqrt(r);
  }
  // A first touch is judged by relative speed alone. A lasting contact may also pass on its
  // impulse, since a car pressed against something can have little relative speed.
  if (std::max(relSpeed, fromStay ? impulse : 0.0f) * DamageFactor <= 1) return;

  const bool impulseDriven = fromStay && impulse > relSpeed;
  const glm::vec3 impulseForce = ClampLength(collision.impulse * 0.001f, MaxImpulseMagnitude);
  // A zero impulse can't be normalised, so its normal is zero too.
  const glm::vec3 impulseNormal = glm::length(collision.impulse) > 0 ? glm::normalize(collision.impulse) : glm::vec3(0);
  const std::size_t contacts = std::min<std::size_t>(collision.contacts.size(), std::size_t(std::max(0, MaxContactPoints)));
  for (std::size_t i = 0; i < contacts; ++i) {
    const engine::ContactPoint& contact = collision.contacts[i];
    glm::vec3 force = collision.relativeVelocity, normal = contact.normal;
    if (impulseDriven) force = impulseForce, normal = impulseNormal;
    // In a lasting contact the force may point out of the car; it is turned inward. The normal
    // turns with it, so the angle between them, which SetDamage uses, stays the same.
    if (fromStay && glm::dot(force, contact.point - CenterPoint()) > 0) force = -force, normal = -normal;
    SetDamage({contact.point, force, normal, massFactor});
  }
  if (EnableLogAndGizmo) {
    if (impulseDriven)
      engine::log::Info("impuls {0}", impulse);
    else
      engine::log::Info("relativeVelocity {0}", relSpeed);
  }
  FinalizeDamage();
  LastHitTime = now;
}

// Works out one contact point's dent and its effect on nearby parts. Call FinalizeDamage
// afterwards, or the dent stays unseen and the part damage stays pending.
void VehicleDamageController::SetDamage(const DamageData& data) {
  const glm::vec3 F = ClampLength(data.DamageForce, MaxCollisionMagnitude);
  const float m = glm::length(F);
  // A force of almost no length has no direction; zero here makes the damage zero and ends the
  // call below.
  const glm::vec3 dir = m > 1e-5f ? F / m : glm::vec3(0.0f);
  const float a = std::clamp(glm::dot(data.SurfaceNormal, dir), 0.0f, 1.0f);
  const glm::vec3 toCentre = CenterPoint() - data.DamagePoint;
  const glm::vec3 c = glm::length(toCentre) >= 1e-5f ? glm::normalize(toCentre) : glm::vec3(0.0f);
  // Full weight needs a force along the normal and toward the car's centre: 1 * (1 + 1) * 0.3 =
  // 0.6. Across the line to the centre it is 0.3, and straight away from it 0.
  const float d = a * (glm::dot(dir, c) + 1) * 0.3f;
  if (d <= 0.02f) return;  // glancing or outward

  const float p = m * DamageFactor * data.MassFactor;
  // The radius grows with the hit: with the default settings and mass factor 1, a magnitude of 50
  // reaches 3 and one of 10 reaches 0.6.
  const float R = MaxDeformRadiusInMaxMag * p / MaxCollisionMagnitude;
  const float R2 = R * R;
  const float margin = R * 0.5f;
  const float s = DamageFactor * d * 0.01f;
  // No radius means nothing in reach, and it would also be the divisor of the falloff below.
  if (R2 <= 0) return;

  for (DamageMeshData& mesh : _damageableMeshes) {
    if (!mesh.Object) continue;
    const std::vector<glm::vec3>& pristine = mesh.Pristine->Vertices();
    const engine::Transform& t = mesh.Object->GetTransform();
    const glm::vec3 local = t.InverseTransformPoint(data.DamagePoint);
    const engine::Bounds& bounds = mesh.Shown().GetBounds();
    // Cheap rejection of whole meshes before the vertex loop: the hit point must lie within the
    // bounds grown by half the radius.
    const glm::vec3 lo = bounds.Min - glm::vec3(margin), hi = bounds.Max + glm::vec3(margin);
    if (glm::any(glm::lessThan(local, lo)) || glm::any(glm::greaterThan(local, hi))) continue;
    const glm::vec3 f = t.InverseTransformVector(F);
    for (std::size_t i = 0; i < pristine.size(); ++i) {
      // The working vertices are empty until Own has run, so an undented mesh is measured by its
      // pristine ones.
      const glm::vec3 delta = (mesh.Mesh ? mesh.verts[i] : pristine[i]) - local;
      const float q = glm::dot(delta, delta);
      if (q >= R2) continue;
      // Taken only once a vertex is in reach, so a mesh that is merely near the hit goes on
      // sharing. It must precede the reference below, because it fills the list.
      Own(mesh);
      glm::vec3& v = mesh.verts[i];
      // The curve is read at the squared distance ratio, which saves a root: halfway out it is
      // read at 0.25.
      const float w = DamageDistanceCurve.Evaluate(q / R2);
      const float n = UseNoise ? PerlinNoise::Sample(float(NoiseSize) * v.x, float(NoiseSize) * v.y) + 0.5f : 1.0f;
      // At the hit point with the default settings, a force of 50 with d = 0.6, curve 1 and no
      // noise moves a vertex 50 * 0.006 * 0.3 = 0.09.
      v += f * (s * DeformMultiplier * w * n);
      // Hit after hit a vertex would go on through the car: it stops at the deepest dent a panel takes.
      v = pristine[i] + ClampLength(v - pristine[i], MaxDeformDepth);
      mesh.damaged = true;
    }
  }
  for (DamageableObjectData& part : _damageableObjects) {
    DamageableObject* object = part.Part.Get();
    if (!object || object->IsDead()) continue;
    const glm::vec3 centre = object->GetTransform().TransformPoint(object->LocalCenterPoint());
    const glm::vec3 delta = centre - data.DamagePoint;
    const float q = glm::dot(delta, delta);
    // Several contact points may reach one part; the strongest value is kept, not the sum.
    if (q < R2) part.TrySetMaxDamage(d * p * DamageDistanceCurve.Evaluate(q / R2));
  }
  for (const auto& ref : _detachableObjects) {
    DetachableObject* part = ref.Get();
    if (!part) continue;
    const glm::vec3 local = part->GetTransform().InverseTransformPoint(data.DamagePoint);
    // Each check point in reach passes its own force on, so a part can receive several from one
    // hit.
    for (const glm::vec3& point : part->DamageCheckPoints) {
      const glm::vec3 delta = point - local;
      const float q = glm::dot(delta, delta);
      if (q < R2) part->SetDamageForce(p * d * DamageDistanceCurve.Evaluate(q / R2));
    }
  }
  // Raised for every contact that passed the tests above, even when no mesh or part was in reach.
  OnDamageAction.Raise(data);
}

// Publishes the working vertices to the car's copy and its collider. Normals are recalculated only
// if the setting asks, as the moved surface would otherwise keep its old shading.
void VehicleDamageController::Upload(DamageMeshData& data) {
  if (!data.Mesh) return;
  data.Mesh->EditVertices() = data.verts;
  if (CalculateNormals) data.Mesh->RecalculateNormals();
  if (engine::MeshCollider* collider = data.MeshCollider.Get()) collider->SetMesh(data.verts, data.Mesh->Indices());
  data.damaged = false;
}

// Meshes are uploaded once per collision rather than once per contact point, and only those a
// vertex moved in.
void VehicleDamageController::FinalizeDamage() {
  for (DamageMeshData& data : _damageableMeshes)
    if (data.damaged) Upload(data);
  for (DamageableObjectData& part : _damageableObjects) part.ApplyDamage();
}

void VehicleDamageController::DamageableObjectData::ApplyDamage() {
  // The pending value is cleared even when the part is gone, so one hit is never applied twice.
  if (_damage > 0)
    if (DamageableObject* object = Part.Get()) object->SetDamage(_damage);
  _damage = 0;
}

void VehicleDamageController::TryRepair() {
  // Calls within a second of the last accepted repair are ignored. The second is real time, so
  // game time running slow or paused doesn't stretch it.
  if (_isRepairNotAvailable) return;
  _isRepairNotAvailable = true;
  if (RoutineContainer* host = RoutineContainer::Instance())
    RoutineExtender::WaitForSecondsRealtime(*host, REPAIR_DELAY, [self = engine::Ref<VehicleDamageController>(this)] {
      if (self) self->_isRepairNotAvailable = false;
    });
  else
    RoutineExtender::WaitForSecondsRealtime(*this, REPAIR_DELAY, [this] { _isRepairNotAvailable = false; });
  // A repair still running is stopped first, so two routines never move the same vertices.
  _restoreRoutine.Stop();
  _restoreRoutine = StartRoutine(SmoothRestore());
  for (DamageableObjectData& part : _damageableObjects)
    if (DamageableObject* object = part.Part.Get()) object->Restore();
  if (VehicleController* vehicle = _vehicleController.Get()) vehicle->GetVehicleEvents().OnRestore();
}

// Each frame moves every vertex by the fraction k of what is left, and k rises with elapsed time.
// With frames of 0.1 s the remaining dent is 0.9, then 0.9 * 0.8 = 0.72, and at one second it is
// gone. A dent made meanwhile is drawn back too.
engine::Routine VehicleDamageController::SmoothRestore() {
  float t = 0;
  for (;;) {
    t += engine::Time::DeltaTime();
    const float k = std::clamp(t, 0.0f, 1.0f);
    for (DamageMeshData& data : _damageableMeshes) {
      if (!data.Mesh || !data.Object) continue;
      // The last step shows the shared pristine mesh again, so nothing is left over.
      if (k >= 1) {
        Release(data);
        continue;
      }
      const std::vector<glm::vec3>& pristine = data.Pristine->Vertices();
      for (std::size_t v = 0; v < data.verts.size(); ++v) data.verts[v] += (pristine[v] - data.verts[v]) * k;
      Upload(data);
    }
    if (k >= 1) co_return;
    co_await engine::NextFrame{};
  }
}

// Meshes without a dent have no working vertices and add nothing, so an undamaged car gives 0.
float VehicleDamageController::LargestDeformation() const {
  float largest = 0;
  for (const DamageMeshData& mesh : _damageableMeshes)
    for (std::size_t v = 0; v < mesh.verts.size(); ++v)
      largest = std::max(largest, glm::length(mesh.verts[v] - mesh.Pristine->Vertices()[v]));
  return largest;
}

// Only lengthening counts: an edge pulled from 0.2 to 0.5 gives 0.3, while shrunken edges leave
// the result at 0 or above.
float VehicleDamageController::LargestEdgeStretch() const {
  float largest = 0;
  for (const DamageMeshData& mesh : _damageableMeshes) {
    if (!mesh.Mesh) continue;
    const auto& now = mesh.verts;
    const auto& pristine = mesh.Pristine->Vertices();
    const auto& indices = mesh.Mesh->Indices();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
      for (int e = 0; e < 3; ++e) {
        // The modulo closes the triangle: the edges are 0-1, 1-2 and 2-0.
        const std::uint32_t a = indices[t + e], b = indices[t + (e + 1) % 3];
        if (a >= now.size() || b >= now.size()) continue;
        largest = std::max(largest, glm::distance(now[a], now[b]) - glm::distance(pristine[a], pristine[b]));
      }
  }
  return largest;
}

void VehicleDamageController::OnQualityChanged() {
  VehicleController* vehicle = _vehicleController.Get();
  // On low quality new hits no longer dent, so the player's car is repaired rather than left with
  // old dents. Other cars keep theirs.
  if (vehicle && vehicle->IsMyCar() && LowQuality()) TryRepair();
}

// The quality handler captures a raw this, so its subscription must not outlive the component.
void VehicleDamageController::OnDestroy() { _qualitySubscription = {}; }

}  // namespace game
