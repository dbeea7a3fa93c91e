/*
 * Remembers each setting in one shared State and passes it on to whatever can apply it at that
 * moment. Setters store the value first and call the backend only if it has that callback, and
 * Install replays the stored values, so a setting and its backend may come in either order. Mixer
 * volumes take their own path: they go to the current audio device, and ApplyMixer replays them on
 * a mixer handed in later.
 */
#include "game/data/EngineSettings.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

// An empty optional means never set, which Install has to tell apart from real values such as a
// frame rate of 0 or vsync off.
struct State {
  EngineSettings::Backend backend;
  std::optional<int> qualityLevel;
  std::optional<EngineSettings::Resolution> resolution;
  std::optional<int> targetFrameRate;
  std::optional<bool> vsync;
  // The transparent comparator lets MixerVolume search with a string_view without building a
  // std::string.
  std::map<std::string, float, std::less<>> mixerVolumes;
};

State& GetState() { return LastingState<State>(); }

}  // namespace

void EngineSettings::Install(const Backend& backend) {
  State& state = GetState();
  // Replaces the whole backend: a callback left empty here is gone even if the previous backend
  // had it.
  state.backend = backend;
  if (state.qualityLevel && backend.setQualityLevel) backend.setQualityLevel(*state.qualityLevel);
  if (state.resolution && backend.setResolution) backend.setResolution(*state.resolution);
  if (state.targetFrameRate && backend.setTargetFrameRate) backend.setTargetFrameRate(*state.targetFrameRate);
  if (state.vsync && backend.setVSync) backend.setVSync(*state.vsync);
}

// Drops the callbacks only; the remembered values stay for the next Install.
void EngineSettings::Uninstall() { GetState().backend = {}; }

void EngineSettings::SetQualityLevel(int level) {
  State& state = GetState();
  state.qualityLevel = level;
  if (state.backend.setQualityLevel) state.backend.setQualityLevel(level);
}

std::optional<int> EngineSettings::QualityLevel() { return GetState().qualityLevel; }

void EngineSettings::SetResolution(const Resolution& resolution) {
  State& state = GetState();
  state.resolution = resolution;
  if (state.backend.setResolution) state.backend.setResolution(resolution);
}

std::optional<EngineSettings::Resolution> EngineSettings::CurrentResolution() { return GetState().resolution; }

void EngineSettings::SetTargetFrameRate(int framesPerSecond) {
  State& state = GetState();
  state.targetFrameRate = framesPerSecond;
  if (state.backend.setTargetFrameRate) state.backend.setTargetFrameRate(framesPerSecond);
}

std::optional<int> EngineSettings::TargetFrameRate() { return GetState().targetFrameRate; }

void EngineSettings::SetVSync(bool on) {
  State& state = GetState();
  state.vsync = on;
  if (state.backend.setVSync) state.backend.setVSync(on);
}

std::optional<bool> EngineSettings::VSync() { return GetState().vsync; }

void EngineSettings::SetMixerVolume(const std::string& parameter, float decibels) {
  State& state = GetState();
  state.mixerVolumes[parameter] = decibels;
  // With no device open, the volume waits in the map until ApplyMixer runs.
  if (engine::AudioDevice* device = engine::AudioDevice::Current()) device->Mixer().SetFloat(parameter, decibels);
}

void EngineSettings::ApplyMixer(engine::AudioMixer& mixer) {
  for (const auto& [parameter, decibels] : GetState().mixerVolumes) mixer.SetFloat(parameter, decibels);
}

std::optional<float> EngineSettings::MixerVolume(std::string_view parameter) {
  const State& state = GetState();
  const auto found = state.mixerVolumes.find(parameter);
  // Tells a parameter that was never set apart from one set to 0 dB.
  if (found == state.mixerVolumes.end()) return std::nullopt;
  return found->second;
}

EngineSettings::Resolution EngineSettings::ScreenSize() {
  const State& state = GetState();
  if (state.backend.getScreenSize) return state.backend.getScreenSize();
  return {1280, 720, true};
}

std::string EngineSettings::GraphicsDevice() {
  const State& state = GetState();
  return state.backend.getGraphicsDevice ? state.backend.getGraphicsDevice() : std::string();
}

}  // namespace game
