/*
 * Copies the serialised fields into a main voice on Awake, then moves that voice and a pool of
 * one-shot voices with the object. From then on the main voice holds the live values, and
 * one-shots and CopySettings read those instead of the fields. Disabling stops every voice but
 * keeps the pool for reuse.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

STREETLINE_COMPONENT(AudioSource);

void AudioSource::Visit(Archive& a) {
  a.Field("_clip", _clip);
  a.Field("_loop", _loop);
  a.Field("_playOnAwake", _playOnAwake);
  a.Field("_volume", _volume);
  a.Field("_pitch", _pitch);
  a.Field("_spatialBlend", _spatialBlend);
  a.Field("_minDistance", _minDistance);
  a.Field("_maxDistance", _maxDistance);
  a.Field("_group", _group);
}

void AudioSource::ApplyFields() {
  _voice.SetLoop(_loop);
  _voice.SetVolume(_volume);
  _voice.SetPitch(_pitch);
  // The blend acts as a switch: 0.4 plays in 2D, 0.5 in 3D.
  _voice.SetSpatial(_spatialBlend >= 0.5f);
  _voice.SetDistances(_minDistance, _maxDistance);
  _voice.SetGroup(_group);
}

void AudioSource::Awake() {
  ApplyFields();
  // A clip already set by code wins over the serialised path.
  if (!_clip.empty() && !_voice.Clip()) _voice.SetClip(AudioClip::FromContent(_clip));
}

void AudioSource::OnEnable() {
  // Places the voice before it starts, so a 3D sound is not first heard from a stale position.
  LateUpdate();
  if (_playOnAwake) _voice.Play();
}

void AudioSource::OnDisable() {
  _voice.Stop();
  for (auto& shot : _oneShots) shot->Stop();
}

void AudioSource::LateUpdate() {
  if (!_voice.Spatial()) return;
  const glm::vec3 position = GetTransform().Position();
  _voice.SetPosition(position);
  for (auto& shot : _oneShots) shot->SetPosition(position);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // A few voices cover every overlap a car makes; past that the oldest is cut.
  constexpr std::size_t kMaxShots = 6;
  if (!clip) return;
  AudioVoice* voice = nullptr;
  for (auto& shot : _oneShots)
    if (!shot->IsPlaying()) {
      voice = shot.get();
      break;
    }
  if (!voice && _oneShots.size() < kMaxShots) voice = _oneShots.emplace_back(std::make_unique<AudioVoice>()).get();
  if (!voice) {
    // With voices A to F all busy, A is reused and moves to the back, so the next overflow takes
    // B.
    std::rotate(_oneShots.begin(), _oneShots.begin() + 1, _oneShots.end());
    voice = _oneShots.back().get();
  }
  voice->SetClip(std::move(clip));
  voice->SetLoop(false);
  voice->SetSpatial(_voice.Spatial());
  voice->SetDistances(_voice.MinDistance(), _voice.MaxDistance());
  voice->SetGroup(_voice.Group());
  voice->SetPosition(GetTransform().Position());
  // SetVolume clamps the product: 0.5 times a scale of 3 plays at 1.
  voice->SetVolume(_voice.Volume() * volumeScale);
  voice->Play();
}

void AudioSource::CopySettings(const AudioSource& model) {
  // The model's live set-up, which code may have changed since it was loaded.
  const AudioVoice& from = model._voice;
  _playOnAwake = model._playOnAwake;
  _voice.SetLoop(from.Loop());
  _voice.SetSpatial(from.Spatial());
  _voice.SetDistances(from.MinDistance(), from.MaxDistance());
  _voice.SetGroup(from.Group());
}

}  // namespace engine
