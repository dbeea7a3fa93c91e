/*
 * Ties the engine to the machine: window, renderer, sound, input and UI. Start creates them and
 * installs callbacks in engine::Device and game::EngineSettings, which the destructor takes out
 * again. In each frame BeginFrame collects events and feeds them to the UI, and EndFrame draws the
 * UI, saves a pending screenshot and swaps the buffers. A headless session has no window or
 * renderer, and a null _window is what the frame methods test for. The sound device may still be
 * opening in the background, so code reaches it through Audio().
 */
#include "app/PlatformSession.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>


#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Device.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScreenshotNames.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiGlRenderer.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/session/ApplicationController.hpp"
#include "game/data/EngineSettings.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/vehicle/input/RotationController.hpp"

namespace app {

namespace {

// Without a sound card the default device would only fail noisily; the null device plays silently.
bool HasSoundCard() {
  // The error_code form of exists gives false on an error instead of throwing. PULSE_SERVER covers
  // sound sent to a PulseAudio server where there is no local card.
  std::error_code ec;
  return std::filesystem::exists("/proc/asound/cards", ec) || std::getenv("PULSE_SERVER") != nullptr;
}

}  // namespace

PlatformSession::PlatformSession(const Options& options, const UserPaths& paths) : _options(options), _paths(paths) {}

// Takes things down from the outside in: first the global hooks that capture this session, then
// the UI renderer, the renderer and the window they draw in. It also runs after a failed Start,
// when some of these pointers are still null.
PlatformSession::~PlatformSession() {
  engine::Device::Uninstall();
  game::EngineSettings::Uninstall();
  game::RotationController::IsOverUi = nullptr;
  _uiRenderer.reset();
  // The global pointer is cleared before the renderer it points to is destroyed.
  engine::RenderWorld::SetRenderer(nullptr);
  _renderer.reset();
  _window.reset();
  // Collects a device that may still be opening, so that the next line can close it.
  Audio();
  _audio.reset();
  engine::Input::SetCurrent(nullptr);
}

// On false the session is only half built: the device backend and the engine settings are not
// installed yet, and the caller is expected to drop it.
bool PlatformSession::Start() {
  const bool headless = _options.headless;
  _input = std::make_unique<engine::Input>(headless ? engine::InputMode::Headless : engine::InputMode::Sdl);
  engine::Input::SetCurrent(_input.get());
  // A window's sound device opens beside the window: both take a while.
  if (headless) _audio = engine::AudioDevice::Open(engine::AudioOutput::Silent);
  else
    _audioOpening = engine::AudioDevice::OpenInBackground(HasSoundCard() ? engine::AudioOutput::Default
                                                                         : engine::AudioOutput::Null);
  if (!headless) {
    engine::WindowSettings settings;
    // Testing the width is enough, since --resolution and a safe start both set width and height
    // together. With 0 the defaults of WindowSettings stay.
    if (_options.width > 0) {
      settings.Width = _options.width;
      settings.Height = _options.height;
    }
    settings.Fullscreen = _options.fullscreen.value_or(false);
    settings.IconPath = engine::Resources::FullPath("icons/streetline-64.png");
    settings.DepthBuffer = false;  // the 3D view has its own target
    _window = engine::Window::Create(settings);
    if (!_window) return false;
    _renderer = std::make_unique<engine::Renderer>();
    if (!_renderer->Init()) return false;
    engine::RenderWorld::SetRenderer(_renderer.get());
    _uiRenderer = std::make_unique<engine::UiGlRenderer>();
    _input->Pads().LoadMappings({engine::Resources::ContentRoot(), _paths.config});
    engine::log::Info("[PlatformSession::Start] Window {0}x{1}, GL {2}", settings.Width, settings.Height,
                      _window->GlVersion());
    _window->FocusChanged.Add([](bool focused) {
      if (auto* app = game::ApplicationController::Instance()) app->OnApplicationFocus(focused);
    });
    // The windowed size the player dragged to is the one the next start opens with.
    _window->Resized.Add([this](int, int) {
      auto& options = game::UserOptions::Instance();
      // A full-screen size is not stored, or it would replace the windowed size to go back to.
      // Until the options are initialized there is nowhere to store one.
      if (_window->IsFullscreen() || !options.IsInitialized()) return;
      int w = 0, h = 0;
      _window->WindowSize(w, h);
      options.WindowWidth().SetValue(w);
      options.WindowHeight().SetValue(h);
    });
    _window->MinimizeChanged.Add([this](bool minimized) {
      // Restoring the window does not override a pause the game asked for: with minimized false
      // and AudioPaused true, the sound stays paused.
      if (auto* audio = Audio()) audio->SetPaused(minimized || engine::Device::AudioPaused());
      if (auto* app = game::ApplicationController::Instance()) app->OnApplicationPause(minimized);
    });
  }
  InstallDeviceBackend();
  // Its callbacks use _window and _renderer without testing them, so they are installed only when
  // there is a window.
  if (_window) InstallEngineSettings();
  if (_window) engine::UiSystem::Get().SetScreen(_window->DrawableWidth(), _window->DrawableHeight());
  else engine::UiSystem::Get().SetScreen(1280, 720);
  // Drags that start on the UI do not orbit the camera.
  game::RotationController::IsOverUi = [](glm::vec2 pixel) { return engine::UiSystem::Get().Raycast(pixel).has_value(); };
  return true;
}

// Installed in headless runs too, so the callbacks use just the input and the sound device. The
// sound ones go through Audio() and may wait for the device to finish opening.
void PlatformSession::InstallDeviceBackend() {
  engine::Device::Backend backend;
  backend.setAudioPaused = [this](bool paused) {
    if (auto* audio = Audio()) audio->SetPaused(paused);
  };
  backend.setMasterVolume = [this](float volume) {
    // The mixer takes decibels, while the caller gives a linear gain: a volume of 1 becomes 0 dB.
    if (auto* audio = Audio()) audio->Mixer().SetFloat("MasterVolume", engine::AudioMixer::GainToDecibels(volume));
  };
  backend.setCursor = [this](bool locked, bool visible) {
    _input->SetCursorLocked(locked);
    _input->SetCursorVisible(visible);
  };
  backend.setClipboard = [this](const std::string& text) { _input->SetClipboard(text); };
  backend.getClipboard = [this] { return _input->GetClipboard(); };
  engine::Device::Install(backend);
}

void PlatformSession::InstallEngineSettings() {
  game::EngineSettings::Backend backend;
  // A window chosen on the command line (or by a safe start) holds against the
  // profile's first say; the player's later choices in this run still apply.
  _keepStartWindow = _options.fullscreen.has_value() || _options.width > 0;
  backend.setResolution = [this](const game::EngineSettings::Resolution& r) {
    // exchange returns the flag and clears it in one step, so exactly one call is dropped. After
    // --windowed the first resolution sent is ignored and the second is applied.
    if (std::exchange(_keepStartWindow, false)) return;
    _window->SetFullscreen(r.FullScreen);
    // A size of 0x0, as the F11 key sends, changes only the mode.
    if (!r.FullScreen && r.Width > 0 && r.Height > 0) _window->SetResolution(r.Width, r.Height);
  };
  backend.setQualityLevel = [this](int chosen) {
    // Unlike the window choice, --quality holds for the whole run: with --quality low, a later
    // choice of 3 still gives level 0.
    const int level = _options.quality.value_or(chosen);
    _renderer->SetQuality(engine::RenderQuality::ForLevel(level));
    engine::log::Info("[PlatformSession] Graphics quality {0}", engine::RenderQuality::NameOf(level));
  };
  // Negative rates become 0, and GameLoop::WaitForFrameCap takes 0 as no cap.
  backend.setTargetFrameRate = [this](int framesPerSecond) { _frameCap = std::max(framesPerSecond, 0); };
  backend.setVSync = [this](bool on) { _window->SetVSync(on); };
  backend.getGraphicsDevice = [this] { return _window->GlRenderer(); };
  backend.getScreenSize = [this] {
    return game::EngineSettings::Resolution{_window->DrawableWidth(), _window->DrawableHeight(), _window->IsFullscreen()};
  };
  game::EngineSettings::Install(backend);
}

// Call once before the engine's frame. False comes only from PumpEvents, and GameLoop::Frame turns
// it into a quit request.
bool PlatformSession::BeginFrame() {
  if (!_window) {
    _input->BeginFrame();
    engine::UiSystem::Get().Update();
    return true;
  }
  // Events come first, because the sizes, hotkeys and UI input read below depend on them.
  if (!_window->PumpEvents(*_input)) return false;
  _renderer->SetTargetSize(_window->DrawableWidth(), _window->DrawableHeight());
  _renderer->Passes().Mark("events (cpu)");
  // Menus draw no 3D camera: without this they would sit on whatever the last frame left.
  _renderer->ClearTarget(engine::Color(0.05f, 0.055f, 0.07f, 1.0f));
  engine::UiSystem::Get().SetScreen(_window->DrawableWidth(), _window->DrawableHeight());
  HandleHotkeys();
  // Goes before Update, so the UI works with this frame's input and not the last one's.
  FeedUi();
  engine::UiSystem::Get().Update();
  return true;
}

// Translates raw input into the UI's own pointer, scroll and key calls. Mouse and fingers share
// the pointer calls and are told apart by id; keyboard and gamepad share the UI keys, so Return
// and A pressed in the same frame send Submit twice.
void PlatformSession::FeedUi() {
  auto& ui = engine::UiSystem::Get();
  const engine::Input& in = *_input;
  constexpr int kMouse = -1;
  const glm::vec2 mouse = in.MousePosition();
  // The move is sent ahead of a press or release in the same frame, so the UI has the new position
  // first.
  if (in.MouseDelta() != glm::vec2(0)) ui.PointerMove(kMouse, mouse);
  if (in.GetMouseButtonDown(engine::MouseButton::Left)) ui.PointerDown(kMouse, mouse);
  if (in.GetMouseButtonUp(engine::MouseButton::Left)) ui.PointerUp(kMouse, mouse);
  if (in.MouseWheel() != 0) ui.Scroll(mouse, {0, in.MouseWheel()});
  for (const auto& touch : in.Touches()) {
    const int id = static_cast<int>(touch.FingerId);
    switch (touch.Phase) {
      case engine::TouchPhase::Began: ui.PointerDown(id, touch.Position); break;
      case engine::TouchPhase::Moved: ui.PointerMove(id, touch.Position); break;
      case engine::TouchPhase::Ended:
      // A canceled touch is released like one that ended; otherwise the UI would go on seeing that
      // finger as down.
      case engine::TouchPhase::Canceled: ui.PointerUp(id, touch.Position); break;
      case engine::TouchPhase::Stationary: break;
    }
  }
  const std::pair<const char*, engine::UiKey> keys[] = {
      {"Up", engine::UiKey::Up},         {"Down", engine::UiKey::Down},       {"Left", engine::UiKey::Left},
      {"Right", engine::UiKey::Right},   {"Return", engine::UiKey::Submit},   {"Escape", engine::UiKey::Cancel},
      {"Backspace", engine::UiKey::Backspace}, {"Delete", engine::UiKey::Delete}, {"Tab", engine::UiKey::Tab}};
  for (const auto& [name, key] : keys)
    if (in.GetKeyDown(name)) ui.Key(key);
  const auto& pads = _input->Pads();
  if (pads.ButtonDown(engine::GamepadButton::A)) ui.Key(engine::UiKey::Submit);
  if (pads.ButtonDown(engine::GamepadButton::B) || pads.ButtonDown(engine::GamepadButton::Back)) ui.Key(engine::UiKey::Cancel);
  if (pads.ButtonDown(engine::GamepadButton::DpadUp)) ui.Key(engine::UiKey::Up);
  if (pads.ButtonDown(engine::GamepadButton::DpadDown)) ui.Key(engine::UiKey::Down);
  if (pads.ButtonDown(engine::GamepadButton::DpadLeft)) ui.Key(engine::UiKey::Left);
  if (pads.ButtonDown(engine::GamepadButton::DpadRight)) ui.Key(engine::UiKey::Right);
}

void PlatformSession::DrawUi() {
  // Headless sessions have no UI renderer, and one that is not ready draws nothing.
  if (!_uiRenderer || !_uiRenderer->Ready()) return;
  auto& ui = engine::UiSystem::Get();
  engine::UiDrawList list;
  ui.BuildDrawList(list);
  _renderer->Passes().Count("ui commands", static_cast<long long>(list.Commands().size()));
  // Three indices make a triangle: 600 indices count as 200.
  _renderer->Passes().Count("ui triangles", static_cast<long long>(list.Indices().size() / 3));
  _uiRenderer->Draw(list, ui.Sprites(), ui.Fonts(), _window->DrawableWidth(), _window->DrawableHeight());
}

void PlatformSession::HandleHotkeys() {
  // Only stored here; EndFrame saves it at the end of this same frame.
  if (_input->GetKeyDown("F12")) RequestScreenshot(NextScreenshotPath(), true);
  if (_input->GetKeyDown("F11")) {
    // The same path as the options' toggle, so both agree and the profile remembers it.
    auto& options = game::UserOptions::Instance();
    if (options.IsInitialized()) {
      options.FullScreen().SetValue(!_window->IsFullscreen());
    } else {
      // Used while the options are not initialized. The zero size leaves the window's dimensions
      // alone and switches only the mode.
      game::EngineSettings::SetResolution({0, 0, !_window->IsFullscreen()});
    }
  }
}

engine::AudioDevice* PlatformSession::Audio() {
  // get() waits until the device is open and leaves the future invalid, so this happens once and
  // later calls return the stored pointer. Callers test for null before they use it.
  if (_audioOpening.valid()) _audio = _audioOpening.get();
  return _audio.get();
}

std::string PlatformSession::NextScreenshotPath() const {
  return engine::ScreenshotNames::Next(_paths.data + "/screenshots", std::chrono::system_clock::now());
}

// There is one slot: a second request before EndFrame replaces the first, along with its choice of
// telling the player.
void PlatformSession::RequestScreenshot(std::string path, bool tellPlayer) {
  _pendingScreenshot = std::move(path);
  _tellScreenshot = tellPlayer;
}

void PlatformSession::EndFrame(double realSeconds) {
  // Runs in headless sessions too, ahead of the window test.
  if (auto* audio = Audio()) audio->Update(static_cast<float>(realSeconds));
  if (!_window) return;
  _renderer->Passes().Mark("after render (cpu)");
  _renderer->FlushClear();
  DrawUi();
  _renderer->Passes().Mark("ui");
  if (!_pendingScreenshot.empty()) {
    // Read the back buffer before it is presented.
    if (_renderer->Screenshot(_pendingScreenshot)) {
      engine::log::Info("[PlatformSession::EndFrame] Screenshot saved to '{0}'", _pendingScreenshot);
      // The message is raised after the picture was taken, so it does not appear in the saved
      // image.
      if (game::GlobalMessage* message = game::GlobalMessage::Instance(); message && _tellScreenshot)
        message->ShowForced(game::LocalizationController::Get("ui.screenshotSaved", _pendingScreenshot));
    } else
      engine::log::Error("[PlatformSession::EndFrame] Screenshot '{0}' could not be saved", _pendingScreenshot);
    // Cleared after a failure as well, so a path that cannot be written is not tried again on
    // every frame.
    _pendingScreenshot.clear();
  }
  _window->SwapBuffers();
  _renderer->Passes().Mark("swap");
  _renderer->Passes().EndFrame();
}

}  // namespace app
