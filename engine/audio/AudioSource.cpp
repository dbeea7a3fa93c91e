#include "engine/audio/AudioSource.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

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
  _voice.SetSpatial(_spatialBlend >= 0.5f);
  _voice.SetDistances(_minDistance, _maxDistance);
  _voice.SetGroup(_group);
}

void AudioSource::Awake() {
  ApplyFields();
  if (!_clip.empty() && !_voice.Clip()) {
    if (!Resources::IsSafePath(_clip)) {
      log::Warning("[AudioSource::Awake] Refused clip path '{0}'", _clip);
      return;
    }
    _voice.SetClip(AudioClip::LoadWav(Resources::FullPath(_clip)));
  }
}

void AudioSource::OnEnable() {
  LateUpdate();
  if (_playOnAwake) _voice.Play();
}

void AudioSource::OnDisable() { _voice.Stop(); }

void AudioSource::LateUpdate() {
  if (_voice.Spatial()) _voice.SetPosition(GetTransform().Position());
}

}  // namespace engine
