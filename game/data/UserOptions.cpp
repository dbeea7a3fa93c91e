/*
 * Builds the persisted options over one store and carries their values to the engine. Init makes
 * each value with its default, some of them worked out from the device, and then hooks handlers
 * that call the Apply methods on a change. ApplyOptions sends the values as they stand through the
 * same methods, so a loaded option and a changed one take the same path. Both the defaults and the
 * phone rules go through Device(). Init has to come before ApplyOptions and the accessors, since
 * they dereference the values it creates.
 */
#include "game/data/UserOptions.hpp"

#include <algorithm>
#include <cmath>

#include "game/localization/LocalizationController.hpp"
#include "game/localization/LocalizationSettings.hpp"

namespace game {

UserOptions::UserOptions() = default;
UserOptions::~UserOptions() = default;

// The first call reads the machine and later calls reuse that reading, unless SetDevice puts
// another in its place.
const DeviceInfo& UserOptions::Device() {
  if (!_device) _device = DeviceInfo::Read();
  return *_device;
}

void UserOptions::Init(std::shared_ptr<IPersistentDataHandler> handler) {
  // The handler is dereferenced at once, so it must not be null. It is declared before the values
  // in the class and so is destroyed after them.
  _handler = std::move(handler);
  IPersistentDataHandler& store = *_handler;
  const DeviceInfo& device = Device();
  _quality = std::make_unique<PersistentEnum<GraphicsQualityLevel>>("quality", store, GetDefaultQuality(device));
  _screenResolution =
      std::make_unique<PersistentEnum<game::ScreenResolution>>("screen_resolution", store, game::ScreenResolution::High);
  _unitsSystem = std::make_unique<PersistentEnum<game::UnitsSystem>>("units_system", store, game::UnitsSystem::Metric);
  _mapMode = std::make_unique<PersistentEnum<game::MapMode>>("map_mode", store, game::MapMode::Rotating);
  _sensitivity = std::make_unique<PersistentFloat>("sensitivity", store, 0.5f);
  _padDeadzone = std::make_unique<PersistentFloat>("pad_deadzone", store, 0.15f);
  _padResponseCurve = std::make_unique<PersistentFloat>("pad_response_curve", store, 1.0f);
  _keyboardSteeringTime = std::make_unique<PersistentFloat>("keyboard_steering_time", store, 0.1f);
  _lockFps = std::make_unique<PersistentBool>("lock_fps", store, false);
  _frameCap = std::make_unique<PersistentEnum<game::FrameCap>>("frame_cap", store, game::FrameCap::Unlimited);
  _vsync = std::make_unique<PersistentBool>("vsync", store, true);
  _fullScreen = std::make_unique<PersistentBool>("fullscreen", store, false);
  // A default of 0 by 0 fails the range test in ApplyWindow, which then asks for no particular
  // size.
  _windowWidth = std::make_unique<PersistentInt>("window_width", store, 0);
  _windowHeight = std::make_unique<PersistentInt>("window_height", store, 0);
  _language = std::make_unique<PersistentString>("language", store, GetDefaultLanguage(device));
  _musicVolume = std::make_unique<PersistentFloat>("music_volume", store, 0.8f);
  _soundsVolume = std::make_unique<PersistentFloat>("sounds_volume", store, 1.0f);

  // The values live as long as this service, so the handlers need no token.
  _quality->Changed.Add([this](const GraphicsQualityLevel& level) { ApplyQuality(level); });
  // Handlers are added after all the values exist, because some of them read more than the value
  // that changed.
  _screenResolution->Changed.Add([this](const game::ScreenResolution& value) { ApplyScreenResolution(value); });
  // The lock and the cap share one handler target because the frame rate comes from the pair.
  _lockFps->Changed.Add([this](const bool&) { ApplyFrameRate(); });
  _frameCap->Changed.Add([this](const game::FrameCap&) { ApplyFrameRate(); });
  _vsync->Changed.Add([](const bool& on) { EngineSettings::SetVSync(on); });
  // ApplyWindow reads the stored width and height as well, so the size goes out together with the
  // full-screen flag.
  _fullScreen->Changed.Add([this](const bool&) { ApplyWindow(); });
  _language->Changed.Add([](const std::string& language) { ApplyLanguage(language); });
  _musicVolume->Changed.Add([](const float& volume) { ApplyVolume(MusicVolumeParameter, volume); });
  _soundsVolume->Changed.Add([](const float& volume) { ApplyVolume(SoundsVolumeParameter, volume); });
}

// On a phone ApplyWindow returns early, elsewhere ApplyScreenResolution does, so exactly one of
// the two sets the resolution.
void UserOptions::ApplyOptions() {
  ApplyQuality(_quality->Value());
  ApplyScreenResolution(_screenResolution->Value());
  ApplyFrameRate();
  EngineSettings::SetVSync(_vsync->Value());
  ApplyWindow();
  ApplyLanguage(_language->Value());
  ApplyVolume(MusicVolumeParameter, _musicVolume->Value());
  ApplyVolume(SoundsVolumeParameter, _soundsVolume->Value());
}

GraphicsQualityLevel UserOptions::GetDefaultQuality(const DeviceInfo& device) {
  // Software GL is bound by pixels, not memory: even on 15 cores Medium's
  // larger view, shadows and smoothing stay far under 120 fps; Low comes closest.
  if (device.SoftwareGraphics()) return GraphicsQualityLevel::Low;
  // In a browser the memory figure plays no part in the choice.
  if (device.Platform == Platform::WebGL) return device.IsMobile ? GraphicsQualityLevel::Low : GraphicsQualityLevel::High;
  const int megabytesPerLevel = device.Platform == Platform::IOS ? 970 : 2100;
  // Integer division picks the level and the clamp keeps the cast within 0..3: 6000 MB gives 2 off
  // iOS, while 3000 MB on iOS gives 3 and 16384 MB elsewhere gives 7, cut to 3.
  return static_cast<GraphicsQualityLevel>(std::clamp(device.SystemMemoryMb / megabytesPerLevel, 0, 3));
}

std::string UserOptions::GetDefaultLanguage(const DeviceInfo& device) {
  std::string language = device.SystemLanguage;
  // The replacement comes before the lookup, so Russian too must be a known language, or the
  // localization's default is used.
  if (language == "Ukrainian" || language == "Belarusian") language = "Russian";
  const auto& known = LocalizationController::KnownLanguages();
  if (std::find(known.begin(), known.end(), language) != known.end()) return language;
  return LocalizationSettings::Instance()->DefaultLanguage;
}

// The negated test catches NaN as well as zero and negatives, since a comparison with NaN is
// false. Half volume gives about -6 dB, and anything above 1 is cut to 1, which is 0 dB.
float UserOptions::ToDecibels(float volume) {
  // A damaged store may hold anything; the mixer must never get a NaN.
  if (!(volume > 0)) return SilentDecibels;
  return 20 * std::log10(std::min(volume, 1.0f));
}

double UserOptions::ResolutionScale(game::ScreenResolution resolution) {
  switch (resolution) {
    case game::ScreenResolution::Low: return 0.4;
    case game::ScreenResolution::Middle: return 0.7;
    case game::ScreenResolution::High: return 1.0;
  }
  // A stored number that matches no enumerator gets the full size.
  return 1.0;
}

bool UserOptions::IsPhone(const DeviceInfo& device) { return device.IsMobile && device.Platform != Platform::WebGL; }

void UserOptions::ApplyQuality(GraphicsQualityLevel level) { EngineSettings::SetQualityLevel(static_cast<int>(level)); }

void UserOptions::ApplyScreenResolution(game::ScreenResolution resolution) {
  if (!IsPhone(Device())) return;
  // Scaling starts from the size first read, not from the last one applied, so changes do not
  // compound: a width of 2000 goes to 800 on Low and then to 1400 on Middle, not to 560.
  if (!_screenSize) _screenSize = EngineSettings::ScreenSize();
  const double scale = ResolutionScale(resolution);
  // A phone's screen is full already; a touch screen on a desktop keeps its window as it was
  // (forcing full screen there left a band of the old size across the top).
  EngineSettings::SetResolution({static_cast<int>(_screenSize->Width * scale), static_cast<int>(_screenSize->Height * scale),
                                 _screenSize->FullScreen});
}

int UserOptions::FramesPerSecond(game::FrameCap cap) {
  switch (cap) {
    case game::FrameCap::Unlimited: return 0;
    case game::FrameCap::Fps30: return 30;
    case game::FrameCap::Fps60: return 60;
    case game::FrameCap::Fps120: return 120;
    case game::FrameCap::Fps144: return 144;
  }
  return 0;
}

void UserOptions::ApplyFrameRate() {
  // Phones lock to 30 or 60; the desktop's 30 fps toggle wins over its cap.
  if (IsPhone(Device())) return EngineSettings::SetTargetFrameRate(_lockFps->Value() ? 30 : 60);
  // With the cap at Fps144 the lock gives 30 and its release gives 144; Unlimited passes 0.
  EngineSettings::SetTargetFrameRate(_lockFps->Value() ? 30 : FramesPerSecond(_frameCap->Value()));
}

void UserOptions::ApplyWindow() {
  if (IsPhone(Device())) return;
  // A size outside what a window can be (a damaged store) keeps the current one.
  const int w = _windowWidth->Value(), h = _windowHeight->Value();
  // Both sides must be in range or both are sent as 0, so a stored 1920 by 200 does not end up
  // half applied. The full-screen flag is sent either way.
  const bool sized = w >= 320 && h >= 240 && w <= 16384 && h <= 16384;
  EngineSettings::SetResolution({sized ? w : 0, sized ? h : 0, _fullScreen->Value()});
}

void UserOptions::ApplyLanguage(const std::string& language) { LocalizationController::Language().SetValue(language); }

void UserOptions::ApplyVolume(std::string_view parameter, float volume) {
  EngineSettings::SetMixerVolume(std::string(parameter), ToDecibels(volume));
}

}  // namespace game
