/*
 * Drives a car's particle effects in two ways: Update polls engine load and boost, while smoke and
 * backfire flashes wait for events that Start subscribes to. Start has to find the car first;
 * without one, _car stays null and Update runs only the base class's part. Exhaust and backfire
 * emit single particles, whereas flames and smoke are switched on and off.
 */
#include "game/presentation/CarVFX.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/DamageableObject.hpp"

namespace game {

STREETLINE_COMPONENT(CarVFX);

void CarVFX::Visit(engine::Archive& a) {
  VehicleVFX::Visit(a);
  a.Field("ExhaustParticles", ExhaustParticles);
  a.Field("BackFireParticles", BackFireParticles);
  a.Field("BoostParticles", BoostParticles);
  a.Field("EngineHealth75Particles", EngineHealth75Particles);
  a.Field("EngineHealth50Particles", EngineHealth50Particles);
  a.Field("EngineHealth25Particles", EngineHealth25Particles);
}

void CarVFX::Start() {
  if (!StartVehicle()) return;
  _car = dynamic_cast<CarController*>(Vehicle());
  if (!_car) {
    engine::log::Error("[{0}] VehicleVFX without VehicleController in parent", GetGameObject()->Name());
    SetEnabled(false);
    return;
  }
  for (const auto& boost : BoostParticles)
    if (boost) boost->Stop();
  for (const auto* smoke : {&EngineHealth75Particles, &EngineHealth50Particles, &EngineHealth25Particles})
    if (*smoke) (*smoke)->Stop();
  // An engine part of another type gets no smoke updates, yet backfires still work. The event's
  // own float is ignored in favour of HealthPercent, because OnEngineHealth compares against
  // fractions of 1.
  if (auto* engine = dynamic_cast<DamageableObject*>(_car->EngineDamageableObject)) {
    _carSubscriptions.push_back(engine->OnChangeHealthAction.Subscribe(
        [this, engine](float) { OnEngineHealth(engine->HealthPercent()); }));
  }
  _carSubscriptions.push_back(_car->BackFireAction.Subscribe([this] { OnBackFire(); }));
}

void CarVFX::Update() {
  VehicleVFX::Update();
  if (!_car) return;
  if (_car->EngineLoad() >= 0.1f)
    for (const auto& exhaust : ExhaustParticles)
      if (exhaust) exhaust->Emit(1);
  const bool flames = _car->InBoost() && _car->CurrentAcceleration() > 0;
  for (const auto& boost : BoostParticles) {
    engine::ParticleSystem* effect = boost.Get();
    if (!effect) continue;
    if (flames && !effect->IsPlaying())
      effect->Play();
    else if (!flames && effect->IsPlaying())
      effect->Stop();
  }
}

void CarVFX::OnEngineHealth(float h) {
  // The lightest smoke has a band, the heavier two only a threshold: 0.6 plays the 75 effect, 0.4
  // swaps it for the 50 one, and 0.2 adds the 25 one on top. The last two are not stopped here but
  // in OnRestore.
  if (engine::ParticleSystem* smoke = EngineHealth75Particles.Get()) {
    const bool on = h > 0.5f && h <= 0.75f;
    if (on && !smoke->IsPlaying()) smoke->Play();
    if (!on && smoke->IsPlaying()) smoke->Stop();
  }
  if (engine::ParticleSystem* smoke = EngineHealth50Particles.Get(); smoke && h <= 0.5f && !smoke->IsPlaying())
    smoke->Play();
  if (engine::ParticleSystem* smoke = EngineHealth25Particles.Get(); smoke && h <= 0.25f && !smoke->IsPlaying())
    smoke->Play();
}

void CarVFX::OnRestore() {
  for (const auto* smoke : {&EngineHealth75Particles, &EngineHealth50Particles, &EngineHealth25Particles})
    if (*smoke) (*smoke)->Stop();
}

void CarVFX::OnBackFire() {
  for (const auto& flash : BackFireParticles)
    if (flash) flash->Emit(1);
}

}  // namespace game
