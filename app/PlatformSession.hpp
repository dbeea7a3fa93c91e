#pragma once
// The desktop around the game: window and GL renderer, input, sound. Headless
// runs get input and a null sound device only.
#include <future>
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/UserPaths.hpp"

namespace engine {
class AudioDevice;
class Input;
class Renderer;
class UiGlRenderer;
class Window;
}  // namespace engine

namespace app {

class PlatformSession {
 public:
  PlatformSession(const Options& options, const UserPaths& paths);
  ~PlatformSession();

  // False when a window was asked for and could not be made.
  bool Start();
  // Before the frame: events into input. False once the player closed the window.
  bool BeginFrame();
  // After the frame: sound, screenshots (F12 or requested), present.
  void EndFrame(double realSeconds);
  // Saves the frame just drawn at the next EndFrame.
  // `tellPlayer`: a toast says where it went (the player's F12, not a scripted shot).
  void RequestScreenshot(std::string path, bool tellPlayer = false);
  bool HasWindow() const { return static_cast<bool>(_window); }
  // Frames per second the loop keeps to; 0: as fast as it can.
  int FrameCap() const { return _frameCap; }

 private:
  void InstallDeviceBackend();
  // The fullscreen option and the screen size for the options.
  void InstallEngineSettings();
  // Pointer, wheel and navigation keys of this frame into the UI.
  void FeedUi();
  void DrawUi();
  void HandleHotkeys();
  std::string NextScreenshotPath() const;
  // The sound device, once its background open is done (waits for it the first time).
  engine::AudioDevice* Audio();

  const Options& _options;
  const UserPaths& _paths;
  std::unique_ptr<engine::Input> _input;
  std::unique_ptr<engine::AudioDevice> _audio;
  std::future<std::unique_ptr<engine::AudioDevice>> _audioOpening;
  std::unique_ptr<engine::Window> _window;
  std::unique_ptr<engine::Renderer> _renderer;
  std::unique_ptr<engine::UiGlRenderer> _uiRenderer;
  std::string _pendingScreenshot;
  bool _tellScreenshot = false;
  int _frameCap = 0;
  bool _keepStartWindow = false;
};

}  // namespace app
