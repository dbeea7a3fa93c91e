#pragma once
// Plays a clip from its object: 2D (music, interface) or at the object's
// position in 3D (engines, tyres, impacts), routed to a mixer group.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioVoice.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  void Visit(Archive& a) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  AudioVoice& Voice() { return _voice; }
  void SetClip(std::shared_ptr<AudioClip> clip) { _voice.SetClip(std::move(clip)); }
  void Play() { _voice.Play(); }
  void Stop() { _voice.Stop(); }
  void Pause() { _voice.Pause(); }
  void UnPause() { _voice.UnPause(); }
  bool IsPlaying() const { return _voice.IsPlaying(); }

  // Plays a clip once beside whatever the source plays, at the source's
  // volume times `volumeScale`; overlapping shots each get a voice.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Takes over another source's set-up (loop, 2D/3D, distances, group, play
  // on enable), not its clip, volume or pitch.
  void CopySettings(const AudioSource& model);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

 private:
  void ApplyFields();

  // Serialised set-up; the voice carries the live values.
  std::string _clip;  // WAV under the content folder
  bool _loop = false;
  bool _playOnAwake = false;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  float _spatialBlend = 0.0f;  // 0: 2D, 1: 3D
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  std::string _group = AudioMixer::kSounds;
  AudioVoice _voice;
  std::vector<std::unique_ptr<AudioVoice>> _oneShots;
};

}  // namespace engine
