#pragma once
// One OpenAL source: a clip played 2D or at a 3D position, routed through a
// mixer group. Safe to create before a device opens or to outlive it: it then
// simply makes no sound.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"

namespace engine {

class AudioDevice;

class AudioVoice {
 public:
  AudioVoice();
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  void SetLoop(bool loop);
  bool Loop() const { return _loop; }
  void SetVolume(float volume);  // 0..1, linear
  float Volume() const { return _volume; }
  void SetPitch(float pitch);  // 1 = as recorded
  float Pitch() const { return _pitch; }
  // 3D sources fade with distance between min and max distance; 2D ones sit at the listener.
  void SetSpatial(bool spatial);
  bool Spatial() const { return _spatial; }
  void SetPosition(const glm::vec3& position);
  void SetVelocity(const glm::vec3& velocity);
  void SetDistances(float minDistance, float maxDistance);
  float MinDistance() const { return _minDistance; }
  float MaxDistance() const { return _maxDistance; }
  void SetGroup(const std::string& group);
  const std::string& Group() const { return _group; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Also true while held by a paused device: it resumes with it.
  bool IsPlaying() const;
  float Time() const;

 private:
  friend class AudioDevice;
  bool EnsureSource();
  void ApplyAll();
  void ApplyGain();
  void DeviceGone();

  std::shared_ptr<AudioClip> _clip;
  bool _loop = false;
  float _volume = 1.0f, _pitch = 1.0f;
  bool _spatial = false;
  glm::vec3 _position{0}, _velocity{0};
  float _minDistance = 1.0f, _maxDistance = 500.0f;
  std::string _group = AudioMixer::kSounds;

  AudioDevice* _device = nullptr;
  std::uint32_t _source = 0;
  bool _heldByDevice = false;  // playing, but paused by the device
};

}  // namespace engine
