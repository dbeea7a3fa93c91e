/*
 * Shows tyre puffs, skid marks and impact sparks for one car. StartVehicle hides the trail
 * template, subscribes to the vehicle's events and creates a separate scene object to hold the
 * effects. Update then goes through the wheels: each may emit a puff from its surface's shared
 * particle system, and a sliding wheel drags a trail along. Released trails stop emitting, wait
 * until their mark has faded and go back to a pool for the next slide. Collision events move a
 * spark effect to the contact points and emit there.
 */
#include "game/presentation/VehicleVFX.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/vehicle/SurfaceConfig.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(VehicleVFX);

void CollissionParticles::Visit(engine::Archive& a) {
  a.Field("Particles", Particles);
  a.Field("CollisionLayer", CollisionLayer);
  a.Field("MinMagnitudeCollision", MinMagnitudeCollision);
  a.Field("MaxMagnitudeCollision", MaxMagnitudeCollision);
}

void VehicleVFX::Visit(engine::Archive& a) {
  a.Field("MinTimeBetweenCollisions", MinTimeBetweenCollisions);
  a.Field("DefaultCollisionParticles", DefaultCollisionParticles);
  a.Field("CollisionParticlesList", CollisionParticlesList);
  a.Field("TrailRef", TrailRef);
}

void VehicleVFX::Start() { StartVehicle(); }

bool VehicleVFX::StartVehicle() {
  // Done before the vehicle check, so the template is hidden even when the component switches
  // itself off. Trails copy their settings from it.
  if (TrailRef) TrailRef->GetGameObject()->SetActive(false);
  vehicle = GetComponentInParent<VehicleController>();
  if (!vehicle) {
    engine::log::Error("[{0}] VehicleVFX without VehicleController in parent", GetGameObject()->Name());
    SetEnabled(false);
    return false;
  }
  VehicleEvents& events = vehicle->GetVehicleEvents();
  // New and lasting contacts share one handler; the flag adds the stricter tests for lasting ones.
  _subscriptions.push_back(events.onCollisionEnter.Subscribe(
      [this](VehicleController&, const engine::Collision& c) { OnCollision(c, false); }));
  _subscriptions.push_back(events.onCollisionStay.Subscribe(
      [this](VehicleController&, const engine::Collision& c) { OnCollision(c, true); }));
  // A trail still held would follow its wheel through the reset and could draw a mark across the
  // jump.
  _subscriptions.push_back(events.onReset.Subscribe([this] { ReleaseAllTrails(); }));
  _subscriptions.push_back(events.onRestore.Subscribe([this] { OnRestore(); }));
  // Marks and smoke stay where they were made, not on the moving car.
  ParentForEffects = GetGameObject()->GetScene()->CreateObject("Effects for " + vehicle->GetGameObject()->Name());
  for (const auto& wheel : vehicle->Wheels)
    if (wheel) ActiveTrails[wheel.Get()] = nullptr;
  return true;
}

// One instance per path serves all wheels of this car, since each puff carries its own position
// and velocity.
engine::ParticleSystem* VehicleVFX::SurfaceEffect(const std::string& path) {
  if (path.empty() || !ParentForEffects) return nullptr;
  auto it = _surfaceEffects.find(path);
  if (it == _surfaceEffects.end()) {
    engine::ParticleSystem* effect = nullptr;
    if (engine::GameObject* object =
            engine::Resources::Instantiate(path, *GetGameObject()->GetScene(), &ParentForEffects->GetTransform()))
      effect = object->GetComponent<engine::ParticleSystem>();
    if (!effect) engine::log::Error("[VehicleVFX::SurfaceEffect] No particle effect '{0}'", path);
    it = _surfaceEffects.emplace(path, effect).first;  // a missing one is not looked for again
  }
  return it->second.Get();
}

void VehicleVFX::Update() {
  if (!vehicle) return;
  // One draw per frame, shared by the wheels, varies the size and lifetime of their puffs.
  const float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
  for (const auto& ref : vehicle->Wheels)
    if (Wheel* wheel = ref.Get(); wheel && wheel->IsInited()) UpdateWheel(*wheel, r);
}

void VehicleVFX::UpdateWheel(Wheel& wheel, float r) {
  const bool sliding = wheel.HasForwardSlip() || wheel.HasSideSlip();
  const bool alive = !wheel.IsDetached();
  const engine::WheelHit hit = wheel.GetHit();
  if (alive && wheel.IsGrounded() && vehicle->VehicleIsVisible()) {
    const SurfaceConfig& surface = wheel.CurrentSurfaceConfig();
    if (engine::ParticleSystem* effect = SurfaceEffect(sliding ? surface.SlipVFX : surface.IdleVFX)) {
      const float t = surface.TemperatureDependent ? wheel.WheelTemperature() : 1.0f;
      float s = 1.0f;
      if (surface.VelocityDependent) {
        // Speed of the tread from its turning rate: radius 0.33 at 600 RPM gives about 20.7 m/s,
        // so s is 0.69. Taking the larger of this and the car's speed covers both a wheel spinning
        // on the spot and one locked at speed.
        const float rim = wheel.Radius() * glm::pi<float>() * std::abs(wheel.RPM()) / 30.0f;
        s = std::clamp(std::max(vehicle->SpeedInMps(), rim) / 30.0f, 0.0f, 1.0f);
      }
      const glm::vec3 at = wheel.GetTransform().Position();
      engine::ParticleSystem::EmitParams puff;
      // Under the wheel's centre, at the height of the ground contact.
      puff.Position = {at.x, hit.point.y, at.z};
      puff.Velocity = hit.sidewaysDir * wheel.CurrentSidewaysSlip() - hit.forwardDir * wheel.CurrentForwardSlip() +
                      (vehicle->RB() ? vehicle->RB()->Velocity() : glm::vec3(0.0f));
      // Size never drops below 1, while lifetime has no floor: r 0.5, t 1 and s 0.8 with a
      // StartSize of 2 give 0.8, raised to 1.
      puff.StartSize = std::max(r * t * s * effect->StartSize, 1.0f);
      puff.StartLifetime = r * t * s * effect->StartLifetime;
      puff.StartColor = effect->StartColor;
      effect->Emit(puff);
    }
  }
  // Visibility is not asked for here, so marks are also drawn while the car is unseen. StopEmitFX
  // ends the marks but not the puffs.
  if (sliding && wheel.IsGrounded() && alive && !wheel.StopEmitFX)
    ShowTrail(wheel);
  else if (ActiveTrails[&wheel])
    ReleaseTrail(wheel);
}

// Called on each frame of a slide. A wheel that already holds a trail just moves it; otherwise one
// comes from the pool, or is built from the template when the pool has none.
void VehicleVFX::ShowTrail(Wheel& wheel) {
  engine::GameObject* model = wheel.WheelView ? wheel.WheelView.Get() : wheel.GetGameObject();
  const glm::vec3 up = wheel.GetTransform().Up();
  // Down from the hub by the radius, less a small lift off the road: a radius of 0.33 puts the
  // trail 0.28 below the hub.
  const glm::vec3 at = model->GetTransform().Position() + up * (OffsetHitHeightForTrail - wheel.Radius());
  engine::Ref<engine::TrailRenderer>& slot = ActiveTrails[&wheel];
  if (engine::TrailRenderer* trail = slot.Get()) {
    trail->GetTransform().SetPosition(at);
    return;
  }
  engine::TrailRenderer* trail = nullptr;
  // A pooled trail may have been destroyed meanwhile; such empty references are dropped.
  while (!trail && !FreeTrails.empty()) {
    trail = FreeTrails.front().Get();
    FreeTrails.pop_front();
  }
  if (!trail && TrailRef && ParentForEffects) {
    engine::GameObject* copy = GetGameObject()->GetScene()->CreateObject("Skid mark", &ParentForEffects->GetTransform());
    trail = copy->AddComponent<engine::TrailRenderer>();
    const engine::TrailRenderer& model = *TrailRef;
    trail->Time = model.Time;
    trail->MinVertexDistance = model.MinVertexDistance;
    trail->StartWidth = model.StartWidth;
    trail->EndWidth = model.EndWidth;
    trail->StartColor = model.StartColor;
    trail->EndColor = model.EndColor;
    trail->FlatOnGround = model.FlatOnGround;
    // Each trail gets its own copy of the material, so changing one does not alter the template or
    // other marks.
    trail->Surface = std::make_shared<engine::Material>(*model.Surface);
  }
  if (!trail) return;
  // Moved first, then cleared and set emitting, so a reused trail does not draw a line from its
  // last place.
  trail->GetTransform().SetPosition(at);
  trail->GetGameObject()->SetActive(true);
  trail->Clear();
  trail->Emitting = true;
  slot = trail;
}

// The slot is emptied at once, so a new slide takes another trail while this one fades. It enters
// the pool only after its Time has passed and cannot be picked up with its mark still visible.
void VehicleVFX::ReleaseTrail(Wheel& wheel) {
  engine::Ref<engine::TrailRenderer>& slot = ActiveTrails[&wheel];
  if (engine::TrailRenderer* trail = slot.Get()) {
    trail->Emitting = false;  // the mark stays where it was drawn and fades
    StartRoutine(ReturnToPool(trail, trail->Time));
  }
  slot = nullptr;
}

void VehicleVFX::ReleaseAllTrails() {
  // ReleaseTrail looks up a key that is already there, so nothing is inserted into the map during
  // this loop.
  for (auto& [wheel, trail] : ActiveTrails)
    if (trail) ReleaseTrail(*const_cast<Wheel*>(wheel));
}

// The reference is taken by value so that it lives in the coroutine through the wait; the trail
// may be destroyed by then and is looked up again.
engine::Routine VehicleVFX::ReturnToPool(engine::Ref<engine::TrailRenderer> trail, float after) {
  co_await engine::WaitForSeconds{after};
  if (engine::TrailRenderer* t = trail.Get()) {
    t->Clear();
    t->GetGameObject()->SetActive(false);
    FreeTrails.push_back(trail);
  }
}

engine::TrailRenderer* VehicleVFX::ActiveTrail(const Wheel& wheel) const {
  auto it = ActiveTrails.find(&wheel);
  return it == ActiveTrails.end() ? nullptr : it->second.Get();
}

void VehicleVFX::OnCollision(const engine::Collision& collision, bool stay) {
  if (!IsActiveAndEnabled() || collision.contacts.empty()) return;
  if (stay) {
    if (vehicle->SpeedInMps() < 1.0f) return;
    if (collision.rigidbody && vehicle->RB() &&
        glm::length(vehicle->RB()->Velocity() - collision.rigidbody->Velocity()) <= 5.0f)
      return;
  }
  if (!vehicle->VehicleIsVisible()) return;
  const double now = engine::Time::Now();
  if (now - LastCollisionTime < MinTimeBetweenCollisions) return;
  // Shared by new and lasting contacts, and stamped even if no effect is found below.
  LastCollisionTime = now;
  const float speed = glm::length(collision.relativeVelocity);
  const glm::vec3 dir = speed > 1e-5f ? collision.relativeVelocity / speed : glm::vec3(0.0f);
  // A hit at 20 m/s, 60 degrees off the normal, counts as 10; a pure graze counts as almost
  // nothing. The sign is dropped, so the normal may point either way.
  const float m = speed * std::abs(glm::dot(dir, collision.contacts.front().normal));  // the head-on part
  const int layer = collision.collider ? collision.collider->Layer() : 0;
  engine::ParticleSystem* effect = DefaultCollisionParticles.Get();
  for (const CollissionParticles& entry : CollisionParticlesList)
    if ((entry.CollisionLayer & engine::LayerMask::Bit(layer)) && entry.MinMagnitudeCollision <= m &&
        m < entry.MaxMagnitudeCollision) {
      // The first match wins, and an entry without particles silences the default effect for its
      // hits.
      effect = entry.Particles.Get();
      break;
    }
  if (!effect) return;
  for (const engine::ContactPoint& contact : collision.contacts) {
    effect->GetTransform().SetPosition(contact.point);
    for (engine::ParticleSystem* part : effect->GetComponentsInChildren<engine::ParticleSystem>()) {
      part->GetTransform().SetPosition(contact.point);
      // A tenth of the emission rate, at least one particle: a rate of 50 gives 5, a rate of 4
      // gives 1.
      part->Emit(std::max(1, int(part->EmissionRate * 0.1f)));
    }
  }
}

// Handlers go first, so no event reaches a component being torn down. The effects object is not a
// child of the car and has to be destroyed explicitly.
void VehicleVFX::OnDestroy() {
  _subscriptions.clear();
  if (engine::GameObject* effects = ParentForEffects.Get()) engine::Destroy(effects);
}

}  // namespace game
