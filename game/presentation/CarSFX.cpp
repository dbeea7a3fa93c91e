/*
 * Plays a car's engine, turbo, nitro and backfire sounds from the state of its CarController.
 * Start finds the controller and builds one looping source per engine clip; Update then sets
 * volumes and pitches from the rpm and turbo pressure. Backfires come through an event instead.
 * The list of sources and the list of rpm ranges are matched by index, so they must be built
 * together.
 */
#include "game/presentation/CarSFX.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "game/foundation/GameRandom.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

STREETLINE_COMPONENT(CarSFX);

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void CarSFX::Visit(engine::Archive& a) {
  VehicleSFX::Visit(a);
  a.Field("EngineSourceRef", EngineSourceRef);
  a.Field("LowEngineClip", LowEngineClip);
  a.Field("MediumEngineClip", MediumEngineClip);
  a.Field("HighEngineClip", HighEngineClip);
  a.Field("MinEnginePitch", MinEnginePitch);
  a.Field("MaxEnginePitch", MaxEnginePitch);
  a.Field("TurboSource", TurboSource);
  a.Field("TurboBlowOffClip", TurboBlowOffClip);
  a.Field("MaxBlowOffVolume", MaxBlowOffVolume);
  a.Field("MinTimeBetweenBlowOffSounds", MinTimeBetweenBlowOffSounds);
  a.Field("MaxTurboVolume", MaxTurboVolume);
  a.Field("MinTurboPith", MinTurboPith);
  a.Field("MaxTurboPith", MaxTurboPith);
  a.Field("BoostSource", BoostSource);
  a.Field("BackFireClips", BackFireClips);
}

void CarSFX::Start() {
  // The base class has to find the vehicle first, because Vehicle() is read on the next line.
  if (!StartVehicle()) return;
  _car = dynamic_cast<CarController*>(Vehicle());
  if (EngineSourceRef) EngineSourceRef->Play();
  if (!_car) {
    engine::log::Error("[{0}] CarSFX without CarController in parent", GetGameObject()->Name());
    SetEnabled(false);
    return;
  }
  if (BoostSource && !_car->Engine.EnableBoost) BoostSource->Stop();
  if (TurboSource && !_car->Engine.EnableTurbo) TurboSource->Stop();
  _backFireSubscription = _car->BackFireAction.Subscribe([this] { OnBackFire(); });
  _random = GameRandom::Stream(0x5F0B);  // which pop plays must not shift other draws
  StartEngine();
}

// Gives each clip that loads its own source. Missing clips close the gap: with only the low and
// high ones, the low loop covers up to 0.3 and the high one the rest. With no clip at all the list
// stays empty and UpdateEngine only pitches EngineSourceRef.
void CarSFX::StartEngine() {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (const std::string* path : {&LowEngineClip, &MediumEngineClip, &HighEngineClip})
    if (auto clip = Clip(*path)) clips.push_back(std::move(clip));
  if (clips.size() == 3)
    _engineSourcesRanges = {0.3f, 0.6f, 1.0f};
  else if (clips.size() == 2)
    _engineSourcesRanges = {0.3f, 1.0f};
  else
    _engineSourcesRanges = {1.0f};
  if (clips.empty()) return;
  engine::AudioSource* model = EngineSourceRef.Get();
  if (!model) {
    engine::log::Error("Engine source is NULL");
    return;
  }
  bool modelUsed = false;
  engine::Transform* parent = model->GetTransform().Parent();
  for (std::size_t i = 0; i < clips.size(); ++i) {
    engine::AudioSource* source = nullptr;
    // The template source is reused for the first clip it already holds; other clips get a new
    // source with its settings at its position.
    if (!modelUsed && model->Voice().Clip() == clips[i]) {
      source = model;
      modelUsed = true;
    } else {
      engine::GameObject* object = GetGameObject()->GetScene()->CreateObject({}, parent);
      object->GetTransform().SetLocalPosition(model->GetTransform().LocalPosition());
      source = object->AddComponent<engine::AudioSource>();
      source->CopySettings(*model);
      source->Voice().SetVolume(model->Voice().Volume());
      source->Voice().SetPitch(model->Voice().Pitch());
      source->SetClip(clips[i]);
      source->Play();
    }
    source->GetGameObject()->SetName("Engine source (" + std::to_string(i) + ")");
    _engineSources.emplace_back(source);
  }
  // Its clip is none of the engine loops, so left alone it would sound on beside them.
  if (!modelUsed) engine::Destroy(model->GetGameObject());
}

// Sources that no longer exist are left out, so an index here need not match one in
// EngineSourcesRanges.
std::vector<engine::AudioSource*> CarSFX::EngineSources() const {
  std::vector<engine::AudioSource*> out;
  for (const auto& ref : _engineSources)
    if (ref) out.push_back(ref.Get());
  return out;
}

float CarSFX::EngineSourceVolume(const std::vector<float>& ranges, std::size_t i, float c) {
  if (i >= ranges.size()) return 0;
  if (i > 0 && c < ranges[i - 1]) return Clamp01((c - ranges[i - 1] + 0.2f) / 0.2f);
  if (c > ranges[i]) return Clamp01(1.0f - (c - ranges[i]) / 0.3f);
  return 1;
}

void CarSFX::Update() {
  // The base sounds are updated even when there is no car.
  VehicleSFX::Update();
  if (!_car) return;
  UpdateEngine();
  UpdateTurbo();
  UpdateBoost();
}

void CarSFX::UpdateEngine() {
  const float span = _car->MaxRPM() - _car->MinRPM();
  // The normalised rpm: 0 at the minimum, 1 at the maximum, and 0 when the two are equal, which
  // avoids a division by zero.
  const float c = span > 0 ? Clamp01((_car->EngineRPM() - _car->MinRPM()) / span) : 0.0f;
  const float pitch = MinEnginePitch + (MaxEnginePitch - MinEnginePitch) * c;
  if (_engineSources.empty()) {
    if (EngineSourceRef) EngineSourceRef->Voice().SetPitch(pitch);
    return;
  }
  if (_engineSources.size() < 2) return;
  for (std::size_t i = 0; i < _engineSources.size(); ++i) {
    engine::AudioSource* source = _engineSources[i].Get();
    if (!source) continue;
    const float volume = EngineSourceVolume(_engineSourcesRanges, i, c);
    source->Voice().SetPitch(pitch);
    source->Voice().SetVolume(volume);
    // A silent loop is stopped rather than played at zero volume. It is started again once
    // audible, with pitch and volume already set above.
    if (volume < 1e-3f) {
      if (source->IsPlaying()) source->Stop();
    } else if (!source->IsPlaying()) {
      source->Play();
    }
  }
}

void CarSFX::UpdateTurbo() {
  engine::AudioSource* turbo = TurboSource.Get();
  if (!_car->Engine.EnableTurbo || !turbo) return;
  // Clamped for the whine only. With the default limits, a turbo value of 0.8 gives volume 0.4 and
  // pitch 1.3.
  const float t = Clamp01(_car->CurrentTurbo());
  turbo->Voice().SetVolume(t * MaxTurboVolume);
  turbo->Voice().SetPitch(MinTurboPith + t * (MaxTurboPith - MinTurboPith));
  const double now = engine::Time::UnscaledNow();
  // The valve blows when there is pressure and the throttle is lifted or a gear is changing. The
  // time limit keeps one long lift from repeating the sound every frame; the first is free, as
  // LastBlowOffTime starts far in the past.
  if (_car->CurrentTurbo() > 0.2f && (_car->CurrentAcceleration() < 0.2f || _car->InChangeGear()) &&
      now - LastBlowOffTime > MinTimeBetweenBlowOffSounds) {
    PlayOnce(Clip(TurboBlowOffClip), MaxBlowOffVolume * _car->CurrentTurbo());
    LastBlowOffTime = now;
  }
}

void CarSFX::UpdateBoost() {
  engine::AudioSource* boost = BoostSource.Get();
  if (!_car->Engine.EnableBoost || !boost) return;
  // Play and Stop are called only when the sound and the boost disagree, so the loop is not
  // restarted each frame.
  if (_car->InBoost() && !boost->IsPlaying())
    boost->Play();
  else if (!_car->InBoost() && boost->IsPlaying())
    boost->Stop();
}

void CarSFX::OnBackFire() {
  // Must come first: the distribution's upper bound is inclusive, and size() - 1 would wrap to a
  // huge index for an empty list.
  if (BackFireClips.empty()) return;
  const auto pick = std::uniform_int_distribution<std::size_t>(0, BackFireClips.size() - 1)(_random);
  PlayOnce(Clip(BackFireClips[pick]), 1.0f);
}

}  // namespace game
