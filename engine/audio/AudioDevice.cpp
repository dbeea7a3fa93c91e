#include "engine/audio/AudioDevice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "engine/audio/AudioVoice.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

AudioDevice* g_current = nullptr;
std::uint32_t g_generation = 0;
// OpenAL Soft picks its drivers on the first ALC call of the process; the null
// driver can only be asked for before that.
bool g_alTouched = false;
// Set while a background open runs; the main thread waits on it before it looks at the device.
std::shared_future<void> g_opening;

void WaitForOpening() {
  if (!g_opening.valid()) return;
  g_opening.wait();
  g_opening = {};
}

// The null driver is asked for through the environment, before OpenAL's first call.
void ChooseDriver(AudioOutput output) {
  if (output == AudioOutput::Silent) return;
  if (output == AudioOutput::Null && !g_alTouched) setenv("ALSOFT_DRIVERS", "null", 1);
  g_alTouched = true;
}

struct Loopback {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;

  bool Load() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return open && supported && render;
  }
};

// The game uses no reverb or other effects: voices without effect sends need
// less of the mixer's memory.
constexpr ALCint kNoEffectSends[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

Loopback& LoopbackFunctions() {
  static Loopback functions;
  return functions;
}

ALCdevice* OpenLoopback(int rate, ALCcontext*& context) {
  Loopback& lb = LoopbackFunctions();
  if (!lb.Load()) {
    log::Error("[AudioDevice::Open] ALC_SOFT_loopback is missing");
    return nullptr;
  }
  ALCdevice* device = lb.open(nullptr);
  if (!device) return nullptr;
  if (!lb.supported(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    log::Error("[AudioDevice::Open] Loopback format not supported at {0} Hz", rate);
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return device;
}

}  // namespace

AudioDevice* AudioDevice::Current() {
  WaitForOpening();
  return g_current;
}

std::uint32_t AudioDevice::Generation() {
  WaitForOpening();
  return g_generation;
}

std::future<std::unique_ptr<AudioDevice>> AudioDevice::OpenInBackground(AudioOutput output) {
  WaitForOpening();
  ChooseDriver(output);
  auto opened = std::make_shared<std::promise<void>>();
  g_opening = opened->get_future().share();
  return std::async(std::launch::async, [output, opened] {
    // Told even when the open throws, so nobody waits for ever.
    struct Done {
      std::promise<void>& promise;
      ~Done() { promise.set_value(); }
    } done{*opened};
    return OpenOnThisThread(output, 48000);
  });
}

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output, int loopbackRate) {
  WaitForOpening();
  return OpenOnThisThread(output, loopbackRate);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOnThisThread(AudioOutput output, int loopbackRate) {
  if (g_current) {
    log::Error("[AudioDevice::Open] An audio device is already open");
    return nullptr;
  }
  std::unique_ptr<AudioDevice> result(new AudioDevice());
  result->_output = output;
  if (output == AudioOutput::Silent) {
    // No mixer thread and no buffers: a headless run hears nothing and needs none of it.
    ++g_generation;
    g_current = result.get();
    log::Info("[AudioDevice::Open] Silent, no audio output");
    return result;
  }
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ChooseDriver(output);
  if (output == AudioOutput::Loopback) {
    result->_rate = std::clamp(loopbackRate, 8000, 192000);
    device = OpenLoopback(result->_rate, context);
  } else {
    device = alcOpenDevice(nullptr);
    if (device) {
      context = alcCreateContext(device, kNoEffectSends);
      if (!context) {
        alcCloseDevice(device);
        device = nullptr;
      }
    }
    if (!device) {
      // No sound card: mix into a loopback that nobody listens to, so sources
      // still play, finish and report their time as on real hardware.
      log::Warning("[AudioDevice::Open] No audio output; sounds are mixed silently");
      result->_silentFallback = true;
      result->_rate = 48000;
      device = OpenLoopback(result->_rate, context);
    }
  }
  if (!device || !context) {
    log::Error("[AudioDevice::Open] Cannot open any audio output");
    return nullptr;
  }
  if (!alcMakeContextCurrent(context)) {
    alcDestroyContext(context);
    alcCloseDevice(device);
    log::Error("[AudioDevice::Open] Cannot make the audio context current");
    return nullptr;
  }
  if (output != AudioOutput::Loopback && !result->_silentFallback) {
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0) result->_rate = rate;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  result->_device = device;
  result->_context = context;
  result->_mixerChanged = result->_mixer.Changed.Subscribe([raw = result.get()] { raw->OnMixerChanged(); });
  ++g_generation;
  g_current = result.get();
  log::Info("[AudioDevice::Open] {0} at {1} Hz",
            alcGetString(device, ALC_DEVICE_SPECIFIER) ? alcGetString(device, ALC_DEVICE_SPECIFIER) : "OpenAL",
            result->_rate);
  return result;
}

AudioDevice::~AudioDevice() {
  for (AudioVoice* voice : _voices) {
    alDeleteSources(1, &voice->_source);
    voice->DeviceGone();
  }
  _voices.clear();
  _contentClips.clear();  // their buffers go while the context still exists
  if (g_current == this) g_current = nullptr;
  if (!Audible()) return;
  alcMakeContextCurrent(nullptr);
  if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
  if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void AudioDevice::Register(AudioVoice* voice) { _voices.push_back(voice); }

void AudioDevice::Unregister(AudioVoice* voice) { std::erase(_voices, voice); }

void AudioDevice::OnMixerChanged() {
  for (AudioVoice* voice : _voices) voice->ApplyGain();
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  for (AudioVoice* voice : _voices) {
    if (paused) {
      ALint state = 0;
      alGetSourcei(voice->_source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(voice->_source);
        voice->_heldByDevice = true;
      }
    } else if (voice->_heldByDevice) {
      voice->_heldByDevice = false;
      alSourcePlay(voice->_source);
    }
  }
}

void AudioDevice::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                              const glm::vec3& velocity) {
  _listener = position;
  if (!Audible()) return;
  // Mirrored in Z like the sources: our world is left-handed, OpenAL's right-handed.
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  alListener3f(AL_VELOCITY, velocity.x, velocity.y, -velocity.z);
  const float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioDevice::Update(float unscaledDeltaTime) {
  if (!_silentFallback || !(unscaledDeltaTime > 0.0f)) return;
  // Advance the silent mix by real time, at most a quarter second per frame.
  _pendingFrames += std::min(unscaledDeltaTime, 0.25f) * float(_rate);
  const int frames = static_cast<int>(_pendingFrames);
  if (frames <= 0) return;
  _pendingFrames -= frames;
  _scratch.resize(static_cast<std::size_t>(frames) * 2);
  LoopbackFunctions().render(static_cast<ALCdevice*>(_device), _scratch.data(), frames);
}

bool AudioDevice::Render(float* out, int frames) {
  if (_output != AudioOutput::Loopback || frames <= 0 || !out) return false;
  LoopbackFunctions().render(static_cast<ALCdevice*>(_device), out, frames);
  return true;
}

}  // namespace engine
