#pragma once
// The engine settings that the player's options drive: the graphics quality
// level, the rendering resolution, the target frame rate, vsync and the audio mixer's
// volume parameters (in dB). Volumes go straight into the open audio device's
// mixer; the window and renderer install a Backend for the rest. Every setting
// also keeps its last value, so a module that comes later applies what was set
// before it (Install, ApplyMixer), and headless runs and tests read them back.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AudioMixer;
}

namespace game {

class EngineSettings {
 public:
  struct Resolution {
    int Width = 0;
    int Height = 0;
    bool FullScreen = true;
    friend bool operator==(const Resolution&, const Resolution&) = default;
  };

  struct Backend {
    std::function<void(int level)> setQualityLevel;
    std::function<void(const Resolution&)> setResolution;
    // 0: no cap.
    std::function<void(int framesPerSecond)> setTargetFrameRate;
    std::function<void(bool on)> setVSync;
    // The device's full screen in pixels, for the phone resolution scale.
    std::function<Resolution()> getScreenSize;
    // The GL renderer's name.
    std::function<std::string()> getGraphicsDevice;
  };

  // Installs the callbacks a module serves and hands them the settings made so far.
  static void Install(const Backend& backend);
  static void Uninstall();

  static void SetQualityLevel(int level);
  static std::optional<int> QualityLevel();
  static void SetResolution(const Resolution& resolution);
  static std::optional<Resolution> CurrentResolution();
  static void SetTargetFrameRate(int framesPerSecond);
  static std::optional<int> TargetFrameRate();
  static void SetVSync(bool on);
  static std::optional<bool> VSync();
  // Also into the mixer of engine::AudioDevice::Current() when a device is open.
  static void SetMixerVolume(const std::string& parameter, float decibels);
  static std::optional<float> MixerVolume(std::string_view parameter);
  // The volumes set so far, into the mixer of a device opened after them.
  static void ApplyMixer(engine::AudioMixer& mixer);

  // The backend's screen size; 1280x720 while no window module reports one.
  static Resolution ScreenSize();
  // The backend's GL renderer; empty while no window module reports one.
  static std::string GraphicsDevice();
};

}  // namespace game
