#pragma once
// The one OpenAL output of the game. OpenAL keeps a single current context per
// process, so the open device is reachable from anywhere through Current().
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioMixer.hpp"

namespace engine {

class AudioClip;
class AudioVoice;

enum class AudioOutput {
  Default,   // the sound card; without one, a silent output that keeps time
  Null,      // OpenAL Soft's null driver (a window without a sound card)
  Loopback,  // rendered into memory on request (tests)
  Silent,    // no OpenAL at all (headless runs): voices keep their settings and stay quiet
};

class AudioDevice {
 public:
  // Null when no output at all can be opened (logged). Only one may be open.
  static std::unique_ptr<AudioDevice> Open(AudioOutput output, int loopbackRate = 48000);
  // Opens on a worker thread, beside the window's start; Current() and Generation()
  // wait for it, so the first sound played waits only if the device is not ready yet.
  // The driver is chosen on the calling thread, before the worker starts: choosing
  // writes the environment, which no other thread may read at that moment.
  static std::future<std::unique_ptr<AudioDevice>> OpenInBackground(AudioOutput output);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  static AudioDevice* Current();
  // Changes with every device opened; names from an older one are stale.
  static std::uint32_t Generation();

  AudioOutput Output() const { return _output; }
  AudioMixer& Mixer() { return _mixer; }
  int SampleRate() const { return _rate; }
  // False for a silent device: nothing can play on it.
  bool Audible() const { return _context != nullptr; }

  // Pauses every playing source and resumes them later (application pause, focus loss).
  void SetPaused(bool paused);
  bool Paused() const { return _paused; }

  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                   const glm::vec3& velocity = glm::vec3(0));
  glm::vec3 ListenerPosition() const { return _listener; }

  // Once per frame with real time: a silent fallback output advances its sources.
  void Update(float unscaledDeltaTime);

  // Clips loaded from the content folder while this device is open, by path.
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& ContentClips() { return _contentClips; }

  // Loopback only: mixes `frames` stereo frames of interleaved floats into `out`.
  bool Render(float* out, int frames);

 private:
  friend class AudioVoice;
  AudioDevice() = default;
  static std::unique_ptr<AudioDevice> OpenOnThisThread(AudioOutput output, int loopbackRate);
  void Register(AudioVoice* voice);
  void Unregister(AudioVoice* voice);
  void OnMixerChanged();
  bool IsRendered() const { return _output == AudioOutput::Loopback || _silentFallback; }

  void* _device = nullptr;   // ALCdevice
  void* _context = nullptr;  // ALCcontext
  AudioOutput _output = AudioOutput::Default;
  bool _silentFallback = false;
  int _rate = 48000;
  bool _paused = false;
  double _pendingFrames = 0;
  glm::vec3 _listener{0};
  AudioMixer _mixer;
  Subscription _mixerChanged;
  std::vector<AudioVoice*> _voices;
  std::vector<float> _scratch;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _contentClips;
};

}  // namespace engine
