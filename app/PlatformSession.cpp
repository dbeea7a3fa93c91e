#include "app/PlatformSession.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Window.hpp"
#include "game/core/ApplicationController.hpp"

namespace app {

PlatformSession::PlatformSession(const Options& options, const UserPaths& paths) : _options(options), _paths(paths) {}

PlatformSession::~PlatformSession() {
  engine::Device::Uninstall();
  engine::RenderWorld::SetRenderer(nullptr);
  _renderer.reset();
  _window.reset();
  _audio.reset();
  engine::Input::SetCurrent(nullptr);
}

bool PlatformSession::Start() {
  const bool headless = _options.headless;
  _input = std::make_unique<engine::Input>(headless ? engine::InputMode::Headless : engine::InputMode::Sdl);
  engine::Input::SetCurrent(_input.get());
  _audio = engine::AudioDevice::Open(headless ? engine::AudioOutput::Null : engine::AudioOutput::Default);
  if (!headless) {
    engine::WindowSettings settings;
    if (_options.width > 0) {
      settings.Width = _options.width;
      settings.Height = _options.height;
    }
    settings.Fullscreen = _options.fullscreen.value_or(false);
    _window = engine::Window::Create(settings);
    if (!_window) return false;
    _renderer = std::make_unique<engine::Renderer>();
    if (!_renderer->Init()) return false;
    engine::RenderWorld::SetRenderer(_renderer.get());
    _input->Pads().LoadMappings({engine::Resources::ContentRoot(), _paths.config});
    engine::log::Info("[PlatformSession::Start] Window {0}x{1}, GL {2}", settings.Width, settings.Height,
                      _window->GlVersion());
    _window->FocusChanged.Add([](bool focused) {
      if (auto* app = game::ApplicationController::Instance()) app->OnApplicationFocus(focused);
    });
    _window->MinimizeChanged.Add([this](bool minimized) {
      if (_audio) _audio->SetPaused(minimized || engine::Device::AudioPaused());
      if (auto* app = game::ApplicationController::Instance()) app->OnApplicationPause(minimized);
    });
  }
  InstallDeviceBackend();
  return true;
}

void PlatformSession::InstallDeviceBackend() {
  engine::Device::Backend backend;
  backend.setAudioPaused = [this](bool paused) {
    if (_audio) _audio->SetPaused(paused);
  };
  backend.setMasterVolume = [this](float volume) {
    if (_audio) _audio->Mixer().SetFloat("MasterVolume", engine::AudioMixer::GainToDecibels(volume));
  };
  backend.setCursor = [this](bool locked, bool visible) {
    _input->SetCursorLocked(locked);
    _input->SetCursorVisible(visible);
  };
  backend.setClipboard = [this](const std::string& text) { _input->SetClipboard(text); };
  backend.getClipboard = [this] { return _input->GetClipboard(); };
  engine::Device::Install(backend);
}

bool PlatformSession::BeginFrame() {
  if (!_window) {
    _input->BeginFrame();
    return true;
  }
  if (!_window->PumpEvents(*_input)) return false;
  _renderer->SetTargetSize(_window->DrawableWidth(), _window->DrawableHeight());
  HandleHotkeys();
  return true;
}

void PlatformSession::HandleHotkeys() {
  if (_input->GetKeyDown("F12")) RequestScreenshot(NextScreenshotPath());
  if (_input->GetKeyDown("F11")) _window->SetFullscreen(!_window->IsFullscreen());
}

std::string PlatformSession::NextScreenshotPath() const {
  const auto now = std::chrono::system_clock::now();
  const std::string dir = _paths.data + "/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return fmt::format("{0}/streetline-{1:%Y%m%d-%H%M%S}.png", dir, fmt::localtime(std::chrono::system_clock::to_time_t(now)));
}

void PlatformSession::RequestScreenshot(std::string path) { _pendingScreenshot = std::move(path); }

void PlatformSession::EndFrame(double realSeconds) {
  if (_audio) _audio->Update(static_cast<float>(realSeconds));
  if (!_window) return;
  if (!_pendingScreenshot.empty()) {
    // Read the back buffer before it is presented.
    if (_renderer->Screenshot(_pendingScreenshot))
      engine::log::Info("[PlatformSession::EndFrame] Screenshot saved to '{0}'", _pendingScreenshot);
    else
      engine::log::Error("[PlatformSession::EndFrame] Screenshot '{0}' could not be saved", _pendingScreenshot);
    _pendingScreenshot.clear();
  }
  _window->SwapBuffers();
}

}  // namespace app
