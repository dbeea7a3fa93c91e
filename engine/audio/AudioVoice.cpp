/*
 * Stores a sound's settings and mirrors them to an OpenAL source made on the first Play that finds
 * an audible device. _device is set exactly while that source exists; without it the setters only
 * store, and EnsureSource later pushes the stored values through ApplyAll. The device keeps a list
 * of registered voices to pause them, refresh their gain and detach them when it closes.
 */
#include "engine/audio/AudioVoice.hpp"

#include <algorithm>
#include <cmath>

#include <AL/al.h>

#include "engine/audio/AudioDevice.hpp"

namespace engine {
namespace {
// Our world is left-handed, OpenAL's right-handed: mirror Z so left stays left.
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }
}  // namespace

AudioVoice::AudioVoice() = default;

AudioVoice::~AudioVoice() {
  if (_device) {
    alDeleteSources(1, &_source);
    _device->Unregister(this);
  }
}

bool AudioVoice::EnsureSource() {
  if (_device) return true;
  AudioDevice* device = AudioDevice::Current();
  if (!device || !device->Audible()) return false;
  ALuint source = 0;
  // Clears any older error, so the check below reports on alGenSources alone.
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return false;
  _device = device;
  _source = source;
  _device->Register(this);
  ApplyAll();
  return true;
}

// The device has already deleted the source. Clearing _device keeps the destructor from touching
// either, and lets the next Play make a source on a newer device.
void AudioVoice::DeviceGone() {
  _device = nullptr;
  _source = 0;
  _heldByDevice = false;
}

void AudioVoice::ApplyGain() {
  if (!_device) return;
  alSourcef(_source, AL_GAIN, _volume * _device->Mixer().GroupGain(_group));
}

void AudioVoice::ApplyAll() {
  if (!_device) return;
  alSourcei(_source, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
  alSourcef(_source, AL_PITCH, _pitch);
  // A 2D voice sits at the listener's own origin with no rolloff, so moving the listener changes
  // neither its direction nor its loudness.
  alSourcei(_source, AL_SOURCE_RELATIVE, _spatial ? AL_FALSE : AL_TRUE);
  const glm::vec3 p = _spatial ? ToAl(_position) : glm::vec3(0);
  const glm::vec3 v = _spatial ? ToAl(_velocity) : glm::vec3(0);
  alSource3f(_source, AL_POSITION, p.x, p.y, p.z);
  alSource3f(_source, AL_VELOCITY, v.x, v.y, v.z);
  alSourcef(_source, AL_REFERENCE_DISTANCE, _minDistance);
  alSourcef(_source, AL_MAX_DISTANCE, _maxDistance);
  alSourcef(_source, AL_ROLLOFF_FACTOR, _spatial ? 1.0f : 0.0f);
  ApplyGain();
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  // Let go of the buffer before the clip that owns it may die: OpenAL refuses to delete a buffer in use.
  if (_device) alSourcei(_source, AL_BUFFER, 0);
  _clip = std::move(clip);
}

void AudioVoice::SetLoop(bool loop) {
  _loop = loop;
  if (_device) alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetVolume(float volume) {
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyGain();
}

void AudioVoice::SetPitch(float pitch) {
  // OpenAL Soft's upper limit; a pitch of 0 would stall the source.
  _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 10.0f) : 1.0f;
  if (_device) alSourcef(_source, AL_PITCH, _pitch);
}

void AudioVoice::SetSpatial(bool spatial) {
  _spatial = spatial;
  ApplyAll();
}

void AudioVoice::SetPosition(const glm::vec3& position) {
  _position = position;
  const glm::vec3 p = ToAl(position);
  if (_device && _spatial) alSource3f(_source, AL_POSITION, p.x, p.y, p.z);
}

void AudioVoice::SetVelocity(const glm::vec3& velocity) {
  _velocity = velocity;
  const glm::vec3 v = ToAl(velocity);
  if (_device && _spatial) alSource3f(_source, AL_VELOCITY, v.x, v.y, v.z);
}

void AudioVoice::SetDistances(float minDistance, float maxDistance) {
  _minDistance = std::max(minDistance, 0.01f);
  // The maximum never falls below the minimum: 10 and 5 become 10 and 10.
  _maxDistance = std::max(maxDistance, _minDistance);
  ApplyAll();
}

void AudioVoice::SetGroup(const std::string& group) {
  _group = group;
  ApplyGain();
}

void AudioVoice::Play() {
  if (!_clip || !EnsureSource()) return;
  const std::uint32_t buffer = _clip->Buffer();
  if (buffer == 0) return;
  // OpenAL accepts a new buffer only on a source that is neither playing nor paused; stopping also
  // makes a repeated Play start from the beginning.
  alSourceStop(_source);
  alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
  if (_device->Paused()) {
    // Marked as held, the sound starts when the device's SetPaused(false) plays it.
    _heldByDevice = true;
    return;
  }
  alSourcePlay(_source);
}

void AudioVoice::Stop() {
  _heldByDevice = false;
  if (_device) alSourceStop(_source);
}

void AudioVoice::Pause() {
  // Without the hold, resuming the device leaves this voice paused.
  _heldByDevice = false;
  if (_device) alSourcePause(_source);
}

void AudioVoice::UnPause() {
  if (!_device) return;
  ALint state = 0;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  if (state != AL_PAUSED) return;
  if (_device->Paused())
    _heldByDevice = true;
  else
    alSourcePlay(_source);
}

bool AudioVoice::IsPlaying() const {
  if (!_device) return false;
  // A held voice counts as playing, so PlayOneShot does not take it as idle during a device pause.
  if (_heldByDevice) return true;
  ALint state = 0;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float AudioVoice::Time() const {
  if (!_device) return 0.0f;
  float seconds = 0;
  alGetSourcef(_source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace engine
