/*
 * Turns what a car's wheels and body are doing into sound. StartVehicle finds the
 * VehicleController in a parent, subscribes to its collision events and mutes the two model
 * sources that looping ones are copied from. Update then sets volume and pitch of the tyre and
 * scrape loops and looks for a suspension thump. Collision events play one-shot bangs, or start a
 * scrape loop and stamp its time; UpdateFriction fades that loop out once the stamps stop. Loops
 * are made on first use, and their map entries stay for the component's life.
 */
#include "game/presentation/VehicleSFX.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/vehicle/SurfaceConfig.hpp"
#include "game/vehicle/VehicleController.hpp"
#include "game/vehicle/Wheel.hpp"

namespace game {

STREETLINE_COMPONENT(VehicleSFX);

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Smoothing only creeps towards zero, so a loop counts as silent, and is stopped, below this
// volume.
constexpr float kSilent = 1e-3f;

int LayerOf(const engine::Collision& collision) {
  return collision.collider && collision.collider->GetGameObject() ? collision.collider->GetGameObject()->Layer() : 0;
}

// |own velocity - other body's velocity| against a body, the contact's relative velocity otherwise.
float ImpactSpeed(const VehicleController& vehicle, const engine::Collision& collision) {
  if (collision.rigidbody && vehicle.RB())
    return glm::length(vehicle.RB()->Velocity() - collision.rigidbody->Velocity());
  return glm::length(collision.relativeVelocity);
}
}  // namespace

void ColissionEvent::Visit(engine::Archive& a) {
  a.Field("AudioClip", AudioClip);
  a.Field("CollisionMask", CollisionMask);
  a.Field("MinMagnitudeCollision", MinMagnitudeCollision);
  a.Field("MaxMagnitudeCollision", MaxMagnitudeCollision);
}

// The lower bound is included and the upper one is not, so ranges 0-5 and 5-10 do not overlap: a
// speed of 5 belongs to the second.
bool ColissionEvent::Matches(int layer, float speed) const {
  return (CollisionMask & engine::LayerMask::Bit(layer)) != 0 && MinMagnitudeCollision <= speed &&
         speed < MaxMagnitudeCollision;
}

void VehicleSFX::Visit(engine::Archive& a) {
  a.Field("LowSuspensionForce", LowSuspensionForce);
  a.Field("MediumSuspensionForce", MediumSuspensionForce);
  a.Field("HighSuspensionForce", HighSuspensionForce);
  a.Field("LowSuspensionClip", LowSuspensionClip);
  a.Field("MediumSuspensionClip", MediumSuspensionClip);
  a.Field("HighSuspensionClip", HighSuspensionClip);
  a.Field("MinTimeBetweenSuspensionSounds", MinTimeBetweenSuspensionSounds);
  a.Field("WheelsEffectSourceRef", WheelsEffectSourceRef);
  a.Field("MinTimeBetweenCollisions", MinTimeBetweenCollisions);
  a.Field("DefaultMagnitudeDivider", DefaultMagnitudeDivider);
  a.Field("DefaultCollisionClip", DefaultCollisionClip);
  a.Field("CollisionEvents", CollisionEvents);
  a.Field("FrictionEffectSourceRef", FrictionEffectSourceRef);
  a.Field("PlayFrictionTime", PlayFrictionTime);
  a.Field("DefaultFrictionClip", DefaultFrictionClip);
  a.Field("FrictionEvents", FrictionEvents);
  a.Field("OtherEffectsSource", OtherEffectsSource);
}

// The result is cached under its path even when it is null, so a clip is asked for once. Equal
// paths therefore give the same pointer, which UpdateWheels relies on to see whether a clip
// changed.
std::shared_ptr<engine::AudioClip> VehicleSFX::Clip(const std::string& path) {
  if (path.empty()) return nullptr;
  auto it = _clips.find(path);
  if (it == _clips.end()) it = _clips.emplace(path, engine::AudioClip::FromContent(path)).first;
  return it->second;
}

void VehicleSFX::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  if (clip && OtherEffectsSource) OtherEffectsSource->PlayOneShot(clip, volume);
}

void VehicleSFX::Start() { StartVehicle(); }

bool VehicleSFX::StartVehicle() {
  _vehicle = GetComponentInParent<VehicleController>();
  if (!_vehicle) {
    engine::log::Error("[{0}] VehicleSFX without VehicleController in parent", GetGameObject()->Name());
    SetEnabled(false);
    return false;
  }
  _startTime = engine::Time::Now();
  VehicleEvents& events = _vehicle->GetVehicleEvents();
  _enterSubscription =
      events.onCollisionEnter.Subscribe([this](VehicleController&, const engine::Collision& c) { OnCollision(c); });
  _staySubscription =
      events.onCollisionStay.Subscribe([this](VehicleController&, const engine::Collision& c) { OnFriction(c); });
  if (WheelsEffectSourceRef) WheelsEffectSourceRef->Voice().SetVolume(0);
  // The friction model doubles as the first scrape loop, filed under its own clip's name. A scrape
  // that asks for that name uses it instead of adding a source.
  if (engine::AudioSource* model = FrictionEffectSourceRef.Get()) {
    model->Voice().SetVolume(0);
    const auto& clip = model->Voice().Clip();
    FrictionSounds[clip ? clip->Name() : std::string()] = {model, engine::Time::Now()};
    model->Stop();
  }
  return true;
}

// Puts a new source beside the model. CopySettings has to come first, or it would overwrite the
// loop, group and volume set after it. The source is left stopped and mute; the callers decide
// when it plays.
engine::AudioSource* VehicleSFX::AddSource(engine::AudioSource& model, const std::shared_ptr<engine::AudioClip>& clip) {
  auto* source = model.GetGameObject()->AddComponent<engine::AudioSource>();
  source->CopySettings(model);
  source->Voice().SetLoop(true);
  source->Voice().SetGroup(engine::AudioMixer::kSounds);
  source->Voice().SetVolume(0);
  source->SetClip(clip);
  source->Stop();
  return source;
}

void VehicleSFX::Update() {
  if (!_vehicle) return;
  const float dt = engine::Time::DeltaTime();
  UpdateWheels(dt);
  UpdateFriction();
  UpdateSuspension();
}

// Works in two passes: the wheels first report their slip to the entry of the surface they are on,
// then each entry's loop moves towards its new volume. A surface that no wheel touches any more
// keeps its entry with a count of zero and so fades out.
void VehicleSFX::UpdateWheels(float dt) {
  engine::AudioSource* model = WheelsEffectSourceRef.Get();
  if (!model) return;
  for (const auto& ref : _vehicle->Wheels) {
    Wheel* wheel = ref.Get();
    if (!wheel || wheel->IsDetached() || !wheel->IsInited()) continue;
    const SurfaceConfig& surface = wheel->CurrentSurfaceConfig();
    const std::pair<std::string, std::string> clips{surface.IdleSFX, surface.SlipSFX};
    auto it = _wheelSounds.find(clips);
    if (it == _wheelSounds.end())
      it = _wheelSounds.emplace(clips, WheelSoundData{AddSource(*model, Clip(surface.IdleSFX))}).first;
    ++it->second.WheelsCount;
    // The worst wheel decides: with slips of 0.3 and 1.0 on one surface, the loop skids.
    it->second.Slip = std::max(it->second.Slip, wheel->SlipNormalized());
  }
  // Rolling volume grows with speed up to 30 m/s; 15 m/s gives 0.5.
  const float k = Clamp01(_vehicle->SpeedInMps() / 30.0f);
  for (auto& [clips, data] : _wheelSounds) {
    engine::AudioSource* source = data.Source.Get();
    if (!source) continue;
    const bool skidding = data.Slip >= 0.9f;
    auto clip = Clip(skidding ? clips.second : clips.first);
    // A skid starts at slip 0.9 with a volume of 0.4 and is at its loudest from slip 1.5.
    float goal = skidding ? Clamp01(data.Slip - 0.5f) : k;
    // The clip is set only when it differs, not on each frame. With no clip for the current state
    // the old one stays on and fades.
    if (clip && clip != source->Voice().Clip()) source->SetClip(clip);
    if (k == 0 || data.WheelsCount == 0 || !clip) goal = 0;
    // Closes part of the gap each frame: at dt 0.02 a volume of 0 heading for 0.5 becomes 0.1. The
    // clamp stops frames longer than 0.1 s from overshooting.
    const float volume = source->Voice().Volume() + (goal - source->Voice().Volume()) * Clamp01(dt * 10.0f);
    source->Voice().SetVolume(volume);
    source->Voice().SetPitch(0.7f + 0.5f * Clamp01(volume));
    // Cleared after use, because the next frame's first pass adds to these from zero.
    data.Slip = 0;
    data.WheelsCount = 0;
    if (volume < kSilent) {
      if (source->IsPlaying()) source->Stop();
    } else if (!source->IsPlaying()) {
      source->Play();
    }
  }
}

// Runs for each lasting contact. It only picks and starts the loop and stamps the time;
// UpdateFriction sets how loud it is.
void VehicleSFX::OnFriction(const engine::Collision& collision) {
  if (!IsActiveAndEnabled() || _vehicle->SpeedInMps() < 1.0f) return;
  // Bodies moving along together do not scrape: two cars at 20 and 18 m/s in the same direction
  // differ by just 2.
  if (collision.rigidbody && ImpactSpeed(*_vehicle, collision) <= 5.0f) return;
  const float speed = glm::length(collision.relativeVelocity);
  const int layer = LayerOf(collision);
  std::string clip = DefaultFrictionClip;
  // The first matching entry wins, so the order of the list matters.
  for (const ColissionEvent& e : FrictionEvents)
    if (e.Matches(layer, speed)) {
      clip = e.AudioClip;
      break;
    }
  CurrentFrictionClip = clip;
  auto it = FrictionSounds.find(clip);
  if (it == FrictionSounds.end()) {
    engine::AudioSource* model = FrictionEffectSourceRef.Get();
    auto audio = Clip(clip);
    if (!model || !audio) return;
    it = FrictionSounds.emplace(clip, FrictionSoundData{AddSource(*model, audio)}).first;
  }
  engine::AudioSource* source = it->second.Source.Get();
  if (!source) return;
  // Covers the friction model when it was registered without a clip.
  if (!source->Voice().Clip()) source->SetClip(Clip(clip));
  if (!source->IsPlaying()) source->Play();
  it->second.LastFrictionTime = engine::Time::Now();
}

void VehicleSFX::UpdateFriction() {
  const float k = Clamp01(_vehicle->SpeedInMps() / 30.0f);
  const double now = engine::Time::Now();
  for (auto& [clip, data] : FrictionSounds) {
    engine::AudioSource* source = data.Source.Get();
    if (!source || !source->IsPlaying()) continue;
    // The subtraction is done in double and narrowed afterwards, so small steps survive when the
    // clock has grown large.
    const float elapsed = float(now - data.LastFrictionTime);
    if (elapsed > PlayFrictionTime) {
      source->Voice().SetPitch(0);
      source->Voice().SetVolume(0);
      source->Stop();
    } else {
      source->Voice().SetPitch(0.4f + 0.8f * k);
      // Fades linearly since the last contact: at 15 m/s, 0.25 s into a PlayFrictionTime of 0.5,
      // the volume is 0.5 * 0.5 = 0.25.
      source->Voice().SetVolume(k * (1.0f - elapsed / PlayFrictionTime));
    }
  }
}

void VehicleSFX::UpdateSuspension() {
  // Spring movement in the first half second after StartVehicle makes no sound.
  if (engine::Time::Now() - _startTime < 0.5) return;
  if (LowSuspensionClip.empty() && MediumSuspensionClip.empty() && HighSuspensionClip.empty()) return;
  const Wheel* hardest = nullptr;
  for (const auto& ref : _vehicle->Wheels) {
    const Wheel* wheel = ref.Get();
    if (wheel && wheel->IsInited() && (!hardest || wheel->SuspensionPosDiff() > hardest->SuspensionPosDiff()))
      hardest = wheel;
  }
  if (!hardest) return;
  // A position difference of 0.25 on a 0.2 suspension gives 0.5: with the default limits that is a
  // medium thump, played at volume 0.9.
  const float force = hardest->SuspensionPosDiff() * hardest->Collider()->SuspensionDistance() * 10.0f;
  const std::string* clip = nullptr;
  // Tested from hard to soft. A level without a clip falls through to the next one down, so a hard
  // hit can still play the medium clip.
  if (!HighSuspensionClip.empty() && force >= HighSuspensionForce)
    clip = &HighSuspensionClip;
  else if (!MediumSuspensionClip.empty() && force >= MediumSuspensionForce)
    clip = &MediumSuspensionClip;
  else if (!LowSuspensionClip.empty() && force >= LowSuspensionForce)
    clip = &LowSuspensionClip;
  if (!clip) return;
  const double now = engine::Time::Now();
  auto last = LastPlaySoundTime.find(*clip);
  // The wait is kept per clip, so a harder thump may follow a soft one at once.
  if (last != LastPlaySoundTime.end() && now - last->second < MinTimeBetweenSuspensionSounds) return;
  PlayOnce(Clip(*clip), Clamp01(force + 0.4f));
  LastPlaySoundTime[*clip] = now;
}

void VehicleSFX::OnCollision(const engine::Collision& collision) {
  if (!IsActiveAndEnabled() || !_vehicle->VehicleIsVisible()) return;
  const double now = engine::Time::Now();
  if (now - LastCollisionTime < MinTimeBetweenCollisions) return;
  // Stamped before a clip is chosen, so a hit that ends up silent also holds back the ones right
  // after it.
  LastCollisionTime = now;
  const float speed = ImpactSpeed(*_vehicle, collision);
  const int layer = LayerOf(collision);
  std::string clip = DefaultCollisionClip;
  float divider = DefaultMagnitudeDivider;
  for (const ColissionEvent& e : CollisionEvents)
    if (e.Matches(layer, speed)) {
      clip = e.AudioClip;
      // The top of the matched range is the speed for full volume: a hit at 10 in a range up to 20
      // plays at 0.5. An open-ended range has no usable top and takes the default.
      divider = std::isinf(e.MaxMagnitudeCollision) || e.MaxMagnitudeCollision >= 1e30f ? DefaultMagnitudeDivider
                                                                                        : e.MaxMagnitudeCollision;
      break;
    }
  // Capped at 40, so a divider of 60 still gives full volume at 40 m/s. Zero or less means full
  // volume at any speed.
  const float clamped = std::clamp(divider, 0.0f, 40.0f);
  PlayOnce(Clip(clip), clamped > 0 ? Clamp01(speed / clamped) : 1.0f);
}

engine::AudioSource* VehicleSFX::WheelSource(const SurfaceConfig& surface) const {
  auto it = _wheelSounds.find({surface.IdleSFX, surface.SlipSFX});
  return it == _wheelSounds.end() ? nullptr : it->second.Source.Get();
}

engine::AudioSource* VehicleSFX::FrictionSource(const std::string& clip) const {
  auto it = FrictionSounds.find(clip);
  return it == FrictionSounds.end() ? nullptr : it->second.Source.Get();
}

// The loops live on the models' objects and could play on after this component is gone.
void VehicleSFX::OnDestroy() {
  for (auto& [clips, data] : _wheelSounds)
    if (data.Source) data.Source->Stop();
  for (auto& [clip, data] : FrictionSounds)
    if (data.Source) data.Source->Stop();
}

}  // namespace game
