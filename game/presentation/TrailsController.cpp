/*
 * Switches streak effects on and off by comparing the parent car's speed with three thresholds in
 * every Update. Start looks the car up once, and without one Update does nothing.
 */
#include "game/presentation/TrailsController.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(TrailsController);

namespace {
// Acts only when the wanted state differs from the current one, so it can be called repeatedly;
// empty references are skipped.
void PlayWhen(engine::ParticleSystem* effect, bool on) {
  if (!effect) return;
  if (on && !effect->IsPlaying()) effect->Play();
  if (!on && effect->IsPlaying()) effect->Stop();
}
}  // namespace

void TrailsController::Visit(engine::Archive& a) {
  a.Field("_windTrailSpeed", _windTrailSpeed);
  a.Field("_windTrail", _windTrail);
  a.Field("_headlightTrailSpeed", _headlightTrailSpeed);
  a.Field("_headlightTrail", _headlightTrail);
  a.Field("_boostSpeed", _boostSpeed);
  a.Field("_boostParticle", _boostParticle);
}

void TrailsController::Start() { _carController = GetComponentInParent<CarController>(); }

void TrailsController::Update() {
  if (!_carController) return;
  const float kph = _carController->SpeedInKph();
  // Each threshold is inclusive and independent: at 130 km/h the default values run the wind and
  // boost effects but not the headlight trails.
  for (const auto& streak : _windTrail) PlayWhen(streak.Get(), kph >= _windTrailSpeed);
  for (const auto& streak : _headlightTrail) PlayWhen(streak.Get(), kph >= _headlightTrailSpeed);
  PlayWhen(_boostParticle.Get(), kph >= _boostSpeed);
}

}  // namespace game
