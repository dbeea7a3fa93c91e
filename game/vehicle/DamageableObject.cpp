/*
 * Keeps a part's health and its share of the starting health in step, and announces damage and
 * death through events. InitDamageObject records the full value first; later damage is measured
 * against it and Restore returns to it. Derived classes hook in through DoDeath, which runs after
 * the death event.
 */
#include "game/vehicle/DamageableObject.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

STREETLINE_COMPONENT(DamageableObject);

void DamageableObject::Visit(engine::Archive& a) {
  a.Field("Health", Health);
  a.Field("MaxDamage", MaxDamage);
}

void DamageableObject::InitDamageObject() {
  // A repeat call after damage would otherwise record the reduced health as the full value.
  if (_isInited) return;
  _isInited = true;
  _initHealth = Health;
  _healthPercent = 1;
}

float DamageableObject::GetClampedDamage(float damage) const {
  if (!(damage > 0)) return 0;  // negative and NaN count as nothing
  return std::min(damage, MaxDamage);
}

void DamageableObject::SetDamage(float damage) {
  if (IsDead()) return;
  const float taken = GetClampedDamage(damage);
  Health -= taken;
  // Health itself may drop below zero, but the share stays within 0 to 1: 100 less 130 leaves -30
  // and a share of 0.
  _healthPercent = _initHealth > 0 ? std::clamp(Health / _initHealth, 0.0f, 1.0f) : 0.0f;
  OnChangeHealthAction.Raise(-taken);
  if (Health <= 0) {
    OnDeathAction.Raise();
    DoDeath();
  }
}

void DamageableObject::Kill() {
  if (IsDead()) return;
  // Raised before Health is cleared, because the event carries the amount that was left.
  OnChangeHealthAction.Raise(-Health);
  Health = 0;
  _healthPercent = 0;
  OnDeathAction.Raise();
  DoDeath();
}

void DamageableObject::Death() {
  OnDeathAction.Raise();
  DoDeath();
}

void DamageableObject::Restore() {
  _healthPercent = 1;
  Health = _initHealth;
}

engine::MeshRenderer* DamageableObject::MeshFilter() {
  // The flag remembers a failed search too, so a part without a renderer is not searched again on
  // each call.
  if (!_meshLookedUp) {
    _meshLookedUp = true;
    _meshFilter = GetComponent<engine::MeshRenderer>();
  }
  return _meshFilter.Get();
}

// Worked out on the first call and then kept, so later changes to the mesh do not move it.
glm::vec3 DamageableObject::LocalCenterPoint() {
  if (!_localCenterPoint) {
    glm::vec3 sum(0.0f);
    engine::MeshRenderer* renderer = MeshFilter();
    const auto* mesh = renderer ? renderer->GetMesh().get() : nullptr;
    if (mesh && !mesh->Vertices().empty()) {
      for (const glm::vec3& v : mesh->Vertices()) sum += v;
      sum /= float(mesh->Vertices().size());
    }
    _localCenterPoint = sum;
  }
  return *_localCenterPoint;
}

}  // namespace game
