#pragma once
// Device-wide switches that the game flips and the platform modules carry out
// (audio output, cursor, clipboard, quitting). Without a module behind them
// (headless, tests) they only keep their state.
#include <functional>
#include <string>

namespace engine {

class Device {
 public:
  struct Backend {
    std::function<void(bool paused)> setAudioPaused;
    std::function<void(float volume)> setMasterVolume;
    std::function<void(bool locked, bool visible)> setCursor;
    std::function<void(const std::string&)> setClipboard;
    std::function<std::string()> getClipboard;
  };
  // A module installs the callbacks it can serve; missing ones stay state-only.
  static void Install(const Backend& backend);
  static void Uninstall();

  static void SetAudioPaused(bool paused);
  static bool AudioPaused();
  static void SetMasterVolume(float volume);
  static float MasterVolume();
  static void SetCursor(bool locked, bool visible);
  static bool CursorLocked();
  static bool CursorVisible();
  static void SetClipboardText(const std::string& text);
  static std::string ClipboardText();
};

}  // namespace engine
