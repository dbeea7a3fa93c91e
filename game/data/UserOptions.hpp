#pragma once
// The settings of the options screen, kept in the profile. These act on the
// engine whenever they are set: quality, screen resolution, frame rate lock and
// cap, vsync, the desktop window, language, music and sounds volumes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/data/DeviceInfo.hpp"
#include "game/data/EngineSettings.hpp"
#include "game/data/OptionEnums.hpp"
#include "game/data/PersistentBool.hpp"
#include "game/data/PersistentEnum.hpp"
#include "game/data/PersistentFloat.hpp"
#include "game/data/PersistentInt.hpp"
#include "game/data/PersistentString.hpp"

namespace game {

class UserOptions : public Singleton<UserOptions> {
 public:
  // The audio mixer's volume parameters.
  static constexpr std::string_view MusicVolumeParameter = "MusicVolume";
  static constexpr std::string_view SoundsVolumeParameter = "SoundsVolume";
  static constexpr float SilentDecibels = -80;

  // The device that defaults and phone-only rules look at; this machine unless
  // set before Init (tests).
  void SetDevice(DeviceInfo device) { _device = std::move(device); }
  const DeviceInfo& Device();

  // Creates the values over `handler` and hooks their effects. The values are
  // there from Init on.
  void Init(std::shared_ptr<IPersistentDataHandler> handler);
  // Applies quality, screen resolution, frame rate, language, music and sounds volumes, in this order.
  void ApplyOptions();

  // Whether Init has made the values.
  bool IsInitialized() const { return _quality != nullptr; }
  PersistentEnum<GraphicsQualityLevel>& Quality() { return *_quality; }
  PersistentEnum<game::ScreenResolution>& ScreenResolution() { return *_screenResolution; }
  PersistentEnum<game::UnitsSystem>& UnitsSystem() { return *_unitsSystem; }
  PersistentEnum<game::MapMode>& MapMode() { return *_mapMode; }
  PersistentFloat& Sensitivity() { return *_sensitivity; }
  // Driving with a pad and keys: the sticks' and triggers' deadzone (0..0.5),
  // the response curve's exponent (1 linear, more is gentler near the centre)
  // and the seconds the keys take from centre to full lock.
  PersistentFloat& PadDeadzone() { return *_padDeadzone; }
  PersistentFloat& PadResponseCurve() { return *_padResponseCurve; }
  PersistentFloat& KeyboardSteeringTime() { return *_keyboardSteeringTime; }
  PersistentBool& LockFps() { return *_lockFps; }
  PersistentEnum<game::FrameCap>& FrameCap() { return *_frameCap; }
  PersistentBool& VSync() { return *_vsync; }
  // The desktop window: full screen, and the windowed size (0: the default).
  PersistentBool& FullScreen() { return *_fullScreen; }
  PersistentInt& WindowWidth() { return *_windowWidth; }
  PersistentInt& WindowHeight() { return *_windowHeight; }
  PersistentString& Language() { return *_language; }
  PersistentFloat& MusicVolume() { return *_musicVolume; }
  PersistentFloat& SoundsVolume() { return *_soundsVolume; }

  // Level from the device memory: MB / 970 on iOS, / 2100 elsewhere, 0..3; in a browser Low on mobiles, else High.
  static GraphicsQualityLevel GetDefaultQuality(const DeviceInfo& device);
  // The system language (Ukrainian and Belarusian as Russian) when the
  // localization has it, else the localization's default language.
  static std::string GetDefaultLanguage(const DeviceInfo& device);
  // 20·log10(v) with v kept to 0..1; silence (0) is -80 dB.
  static float ToDecibels(float volume);
  static double ResolutionScale(game::ScreenResolution resolution);
  // Phones only: not a browser, even on a mobile device.
  static bool IsPhone(const DeviceInfo& device);
  // Frames per second of a cap choice; 0 for none.
  static int FramesPerSecond(game::FrameCap cap);

 private:
  friend class Singleton<UserOptions>;
  friend std::default_delete<UserOptions>;
  // Out of line, so that callers of Instance() do not compile every member's teardown.
  UserOptions();
  ~UserOptions();

  void ApplyQuality(GraphicsQualityLevel level);
  void ApplyScreenResolution(game::ScreenResolution resolution);
  void ApplyFrameRate();
  void ApplyWindow();
  static void ApplyLanguage(const std::string& language);
  static void ApplyVolume(std::string_view parameter, float volume);

  std::optional<DeviceInfo> _device;
  // The screen as read at its first use in this run.
  std::optional<EngineSettings::Resolution> _screenSize;
  std::shared_ptr<IPersistentDataHandler> _handler;

  std::unique_ptr<PersistentEnum<GraphicsQualityLevel>> _quality;
  std::unique_ptr<PersistentEnum<game::ScreenResolution>> _screenResolution;
  std::unique_ptr<PersistentEnum<game::UnitsSystem>> _unitsSystem;
  std::unique_ptr<PersistentFloat> _padDeadzone, _padResponseCurve, _keyboardSteeringTime;
  std::unique_ptr<PersistentEnum<game::MapMode>> _mapMode;
  std::unique_ptr<PersistentFloat> _sensitivity;
  std::unique_ptr<PersistentBool> _lockFps;
  std::unique_ptr<PersistentEnum<game::FrameCap>> _frameCap;
  std::unique_ptr<PersistentBool> _vsync;
  std::unique_ptr<PersistentBool> _fullScreen;
  std::unique_ptr<PersistentInt> _windowWidth, _windowHeight;
  std::unique_ptr<PersistentString> _language;
  std::unique_ptr<PersistentFloat> _musicVolume;
  std::unique_ptr<PersistentFloat> _soundsVolume;
};

}  // namespace game
