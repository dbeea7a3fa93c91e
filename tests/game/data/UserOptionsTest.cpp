/*
 * Checks the player's options from their defaults to their effect on the engine. SetDevice
 * supplies the facts that the defaults depend on, Init loads the stored or default values, and
 * ApplyOptions pushes them into EngineSettings and the localization; after Init a changed option
 * also acts by itself and is stored. Tests watch the effect through hooks given to
 * EngineSettings::Install or by reading back what it remembers. Another Init over the same handler
 * plays the next run.
 */
#include "game/data/UserOptions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "game/localization/LocalizationController.hpp"
#include "tests/game/data/ProfileFixture.hpp"

namespace {

using game::DeviceInfo;
using game::EngineSettings;
using game::GraphicsQualityLevel;
using game::Platform;
using game::UserOptions;

// The second field, false here, is what makes it a desktop; the platform is Android in both
// helpers. The default 8000 MB lead to Ultra quality.
DeviceInfo Desktop(int memoryMb = 8000, std::string language = "English") {
  return {Platform::Android, false, memoryMb, std::move(language)};
}
DeviceInfo Phone(Platform platform = Platform::Android) { return {platform, true, 4000, "English"}; }

class UserOptionsTest : public test_profile::ProfileFixture {
 protected:
  // The device comes first because Init derives default quality and language from it. Applying is
  // left to the caller, so a test can look at the state in between.
  UserOptions& Init(const DeviceInfo& device) {
    UserOptions& options = UserOptions::Instance();
    options.SetDevice(device);
    options.Init(_handler);
    return options;
  }
};

TEST_F(UserOptionsTest, DefaultQualityFollowsDeviceMemory) {
  struct Case {
    Platform platform;
    bool mobile;
    int memoryMb;
    GraphicsQualityLevel expected;
  };
  // Memory is judged per platform: 2000 MB mean Low on Android but High on iOS. In a browser only
  // the mobile flag decides, so 16000 MB on a mobile still give Low and 500 MB on a desktop give
  // High. A memory size of 0 ends in Low.
  const std::vector<Case> cases{
      {Platform::Android, true, 2000, GraphicsQualityLevel::Low},
      {Platform::Android, true, 3800, GraphicsQualityLevel::Medium},
      {Platform::Android, true, 6300, GraphicsQualityLevel::Ultra},
      {Platform::Android, true, 8000, GraphicsQualityLevel::Ultra},
      {Platform::Android, false, 9000, GraphicsQualityLevel::Ultra},
      {Platform::Android, false, 0, GraphicsQualityLevel::Low},
      {Platform::IOS, true, 2000, GraphicsQualityLevel::High},
      {Platform::IOS, true, 1900, GraphicsQualityLevel::Medium},
      {Platform::WebGL, true, 16000, GraphicsQualityLevel::Low},
      {Platform::WebGL, false, 500, GraphicsQualityLevel::High},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UserOptions::GetDefaultQuality({c.platform, c.mobile, c.memoryMb, "English"}), c.expected)
        << c.memoryMb << " MB on platform " << static_cast<int>(c.platform);
}

TEST_F(UserOptionsTest, SoftwareGlDefaultsToLowWhateverItsMemoryAndCores) {
  const std::vector<std::tuple<std::string, int, GraphicsQualityLevel>> cases{
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, GraphicsQualityLevel::Low},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, GraphicsQualityLevel::Low},
      {"softpipe", 8, GraphicsQualityLevel::Low},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 2, GraphicsQualityLevel::Ultra},
      {"", 2, GraphicsQualityLevel::Ultra},  // headless: no renderer to judge
  };
  for (const auto& [renderer, cores, expected] : cases) {
    // Plenty of memory on purpose: by memory alone it would be Ultra, so a Low can come only from
    // the renderer's name. The two-core row with a hardware renderer shows that few cores alone do
    // not lower it.
    game::DeviceInfo device{Platform::Android, false, 24000, "English"};
    device.GraphicsDevice = renderer;
    device.ProcessorCount = cores;
    EXPECT_EQ(UserOptions::GetDefaultQuality(device), expected) << renderer << " on " << cores << " cores";
  }
}

TEST_F(UserOptionsTest, DefaultLanguageIsTheSystemOneWhenTheTableHasIt) {
  // Ukrainian and Belarusian fall back to Russian, while Korean and an unknown language fall back
  // to English.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"German", "German"},    {"Russian", "Russian"}, {"Ukrainian", "Russian"}, {"Belarusian", "Russian"},
      {"Korean", "English"},   {"Unknown", "English"}, {"Arabic", "Arabic"},
  };
  for (const auto& [system, expected] : cases)
    EXPECT_EQ(UserOptions::GetDefaultLanguage(Desktop(8000, system)), expected) << system;
}

TEST_F(UserOptionsTest, SystemLanguageIsReadFromTheLocale) {
  // Only the part before the underscore counts; country, encoding and modifier are dropped, so
  // "pt_BR.UTF-8@euro" is Portuguese. Ukrainian is still reported as itself here, as the fallback
  // to Russian belongs to GetDefaultLanguage. What cannot be matched becomes "Unknown", which ends
  // up as English there.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"ru_RU.UTF-8", "Russian"}, {"uk_UA", "Ukrainian"}, {"pt_BR.UTF-8@euro", "Portuguese"}, {"de", "German"},
      {"C", "Unknown"},           {"", "Unknown"},        {"zh_CN.GB2312", "Chinese"},        {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, expected] : cases) EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), expected) << locale;
}

TEST_F(UserOptionsTest, FreshOptionsHaveTheirDefaultsAndApplyThemInOrder) {
  std::vector<std::string> calls;
  // Installed before Init, so that a call made too early would be recorded as well.
  EngineSettings::Install({
      .setQualityLevel = [&](int level) { calls.push_back("quality " + std::to_string(level)); },
      .setResolution = [&](const EngineSettings::Resolution&) { calls.push_back("resolution"); },
      .setTargetFrameRate = [&](int fps) { calls.push_back("fps " + std::to_string(fps)); },
  });
  std::vector<std::string> languages;
  auto languageSubscription =
      game::LocalizationController::Language().Changed.Subscribe([&](const std::string& l) { languages.push_back(l); });

  UserOptions& options = Init(Desktop(4200, "German"));
  // 4200 MB lie between the Medium and Ultra cases of the memory table and give High, which
  // reaches the engine as level 2.
  EXPECT_EQ(options.Quality().Value(), GraphicsQualityLevel::High);
  EXPECT_EQ(options.ScreenResolution().Value(), game::ScreenResolution::High);
  EXPECT_EQ(options.UnitsSystem().Value(), game::UnitsSystem::Metric);
  EXPECT_EQ(options.MapMode().Value(), game::MapMode::Rotating);
  EXPECT_FLOAT_EQ(options.Sensitivity().Value(), 0.5f);
  EXPECT_FALSE(options.LockFps().Value());
  EXPECT_EQ(options.Language().Value(), "German");
  EXPECT_FLOAT_EQ(options.MusicVolume().Value(), 0.8f);
  EXPECT_FLOAT_EQ(options.SoundsVolume().Value(), 1.0f);
  // Init alone only loads the values; the engine hears of them in ApplyOptions.
  EXPECT_TRUE(calls.empty());

  options.ApplyOptions();
  // A desktop is no phone: no frame cap, and the window as the profile left it.
  EXPECT_EQ(calls, (std::vector<std::string>{"quality 2", "fps 0", "resolution"}));
  EXPECT_EQ(languages, std::vector<std::string>{"German"});
  EXPECT_EQ(game::LocalizationController::Language().Value(), "German");
  // Volume becomes decibels as 20 * log10(volume): 0.8 gives about -1.938, and full volume gives
  // 0.
  EXPECT_NEAR(*EngineSettings::MixerVolume("MusicVolume"), -1.938f, 0.001f);
  EXPECT_FLOAT_EQ(*EngineSettings::MixerVolume("SoundsVolume"), 0.0f);
  // A size of 0 by 0 stands for no chosen window size, so the window stays as it is.
  EXPECT_EQ(EngineSettings::CurrentResolution(), (EngineSettings::Resolution{0, 0, false}));
}

TEST_F(UserOptionsTest, SettingAnOptionActsAtOnceAndIsStored) {
  UserOptions& options = Init(Desktop());
  // ApplyOptions is not called in this test, so each effect below comes from the change itself.
  options.Quality().SetValue(GraphicsQualityLevel::Low);
  EXPECT_EQ(EngineSettings::QualityLevel(), 0);
  // Choices are stored as the text of their number, Low being 0, while sensitivity below is stored
  // as a float.
  EXPECT_EQ(_store.GetString("quality"), "0");
  options.MusicVolume().SetValue(0);
  // Zero has no logarithm, so silence is fixed at -80 dB.
  EXPECT_FLOAT_EQ(*EngineSettings::MixerVolume("MusicVolume"), -80.0f);
  options.SoundsVolume().SetValue(0.5f);
  EXPECT_NEAR(*EngineSettings::MixerVolume("SoundsVolume"), -6.0206f, 0.001f);
  options.Language().SetValue("Russian");
  EXPECT_EQ(game::LocalizationController::Language().Value(), "Russian");
  EXPECT_EQ(game::LocalizationController::Get("ui.car"), "Машина");
  options.LockFps().SetValue(true);
  EXPECT_EQ(EngineSettings::TargetFrameRate(), 30);

  // Options that only displays read change nothing in the engine.
  options.UnitsSystem().SetValue(game::UnitsSystem::Imperial);
  options.Sensitivity().SetValue(0.9f);
  EXPECT_EQ(_store.GetString("units_system"), "1");
  EXPECT_FLOAT_EQ(_store.GetFloat("sensitivity"), 0.9f);

  // The options object is the same one, but its values are read from the store again.
  Init(Desktop());  // next run
  EXPECT_EQ(UserOptions::Instance().Quality().Value(), GraphicsQualityLevel::Low);
  EXPECT_EQ(UserOptions::Instance().Language().Value(), "Russian");
  EXPECT_TRUE(UserOptions::Instance().LockFps().Value());
}

TEST_F(UserOptionsTest, PhonesScaleTheScreenAndMayLockThirtyFrames) {
  std::vector<EngineSettings::Resolution> sizes;
  // The screen is replaced by one of 2000 by 1000, so the scaled sizes come out as round numbers:
  // Low is 0.4 of it, 800 by 400, and Middle is 0.7, 1400 by 700. High keeps the full size.
  EngineSettings::Install({.setResolution = [&](const EngineSettings::Resolution& r) { sizes.push_back(r); },
                           .getScreenSize = [] { return EngineSettings::Resolution{2000, 1000, true}; }});
  UserOptions& options = Init(Phone());
  options.ApplyOptions();
  options.ScreenResolution().SetValue(game::ScreenResolution::Low);
  options.ScreenResolution().SetValue(game::ScreenResolution::Middle);
  EXPECT_EQ(sizes, (std::vector<EngineSettings::Resolution>{{2000, 1000, true}, {800, 400, true}, {1400, 700, true}}));
  options.LockFps().SetValue(true);
  EXPECT_EQ(EngineSettings::TargetFrameRate(), 30);
  // Without the lock a phone runs at 60, where a desktop goes back to its own frame cap.
  options.LockFps().SetValue(false);
  EXPECT_EQ(EngineSettings::TargetFrameRate(), 60);
}

TEST_F(UserOptionsTest, ATouchScreenInADesktopWindowStaysWindowed) {
  std::vector<EngineSettings::Resolution> sizes;
  // The false says that the screen is a window. The phone's path must pass this on and not force
  // full screen.
  EngineSettings::Install({.setResolution = [&](const EngineSettings::Resolution& r) { sizes.push_back(r); },
                           .getScreenSize = [] { return EngineSettings::Resolution{1280, 720, false}; }});
  UserOptions& options = Init(Phone());
  options.ApplyOptions();
  EXPECT_EQ(sizes, (std::vector<EngineSettings::Resolution>{{1280, 720, false}}));
}

TEST_F(UserOptionsTest, BrowsersAreNoPhonesEvenOnAMobile) {
  UserOptions& options = Init(Phone(Platform::WebGL));
  options.LockFps().SetValue(true);
  options.ScreenResolution().SetValue(game::ScreenResolution::Low);
  EXPECT_EQ(EngineSettings::TargetFrameRate(), 30);  // the desktop's rule
  // The empty optional means that no size was requested, so choosing Low did nothing to the
  // browser's screen.
  EXPECT_FALSE(EngineSettings::CurrentResolution().has_value());
}

TEST_F(UserOptionsTest, AModuleInstalledLaterGetsTheSettingsMadeBefore) {
  // Applied before this test installs its hooks. EngineSettings remembers the values, and Install
  // hands them to the new hooks at once.
  Init(Desktop()).ApplyOptions();
  std::vector<std::string> calls;
  EngineSettings::Install({
      .setQualityLevel = [&](int level) { calls.push_back("quality " + std::to_string(level)); },
      .setTargetFrameRate = [&](int fps) { calls.push_back("fps " + std::to_string(fps)); },
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"quality 3", "fps 0"}));  // a desktop has no cap unless chosen

  engine::AudioMixer mixer;
  // A mixer has its own way in: the remembered volumes are copied into one that was created after
  // they were set.
  EngineSettings::ApplyMixer(mixer);
  float music = 0;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", music));
  EXPECT_NEAR(music, -1.938f, 0.001f);
}

TEST_F(UserOptionsTest, VolumesReachTheOpenAudioDevicesMixer) {
  // Opened before the options, which then reach its mixer without any call to ApplyMixer here.
  auto device = engine::AudioDevice::Open(engine::AudioOutput::Loopback);
  ASSERT_NE(device, nullptr);
  UserOptions& options = Init(Desktop());
  options.ApplyOptions();
  // Starts at 1 so that the expected 0 can only have been read from the mixer.
  float decibels = 1;
  ASSERT_TRUE(device->Mixer().GetFloat("SoundsVolume", decibels));
  EXPECT_FLOAT_EQ(decibels, 0.0f);
  options.MusicVolume().SetValue(0);
  ASSERT_TRUE(device->Mixer().GetFloat("MusicVolume", decibels));
  EXPECT_FLOAT_EQ(decibels, -80.0f);
  options.MusicVolume().SetValue(0.5f);
  ASSERT_TRUE(device->Mixer().GetFloat("MusicVolume", decibels));
  EXPECT_NEAR(decibels, -6.0206f, 0.001f);
}

TEST_F(UserOptionsTest, VolumeToDecibels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Input outside 0 to 1 is held at the ends: 3.0 counts as full volume, and a negative number or
  // NaN counts as silence. Within the range 0.1 gives 20 * log10(0.1) = -20.
  const std::vector<std::pair<float, float>> cases{
      {1.0f, 0.0f}, {0.8f, -1.9382f}, {0.1f, -20.0f}, {0.0f, -80.0f}, {-0.5f, -80.0f}, {nan, -80.0f}, {3.0f, 0.0f},
  };
  for (const auto& [volume, decibels] : cases) EXPECT_NEAR(UserOptions::ToDecibels(volume), decibels, 0.001f) << volume;
}

TEST_F(UserOptionsTest, DesktopFrameCapVSyncAndWindowAreAppliedAndRemembered) {
  std::vector<int> fps;
  std::vector<bool> vsync;
  std::vector<EngineSettings::Resolution> windows;
  EngineSettings::Install({.setResolution = [&](const EngineSettings::Resolution& r) { windows.push_back(r); },
                           .setTargetFrameRate = [&](int f) { fps.push_back(f); },
                           .setVSync = [&](bool on) { vsync.push_back(on); }});
  UserOptions& options = Init(Desktop());
  EXPECT_EQ(options.FrameCap().Value(), game::FrameCap::Unlimited);
  EXPECT_TRUE(options.VSync().Value());
  // Unlimited reaches the engine as 0, meaning no cap. It is also the default, so it comes last,
  // where it is a real change.
  const std::pair<game::FrameCap, int> caps[] = {{game::FrameCap::Fps30, 30},   {game::FrameCap::Fps60, 60},
                                                 {game::FrameCap::Fps120, 120}, {game::FrameCap::Fps144, 144},
                                                 {game::FrameCap::Unlimited, 0}};
  for (const auto& [cap, expected] : caps) {
    options.FrameCap().SetValue(cap);
    EXPECT_EQ(EngineSettings::TargetFrameRate(), expected) << static_cast<int>(cap);
  }
  options.FrameCap().SetValue(game::FrameCap::Fps144);
  // The cap is left at 144 underneath, so a rate of 30 shows that the lock takes precedence.
  options.LockFps().SetValue(true);
  EXPECT_EQ(EngineSettings::TargetFrameRate(), 30) << "the 30 fps toggle wins over the cap";
  options.VSync().SetValue(false);
  // Exactly one call: VSync was already on by default, and Init passed nothing to the engine.
  EXPECT_EQ(vsync, std::vector<bool>{false});

  options.WindowWidth().SetValue(1600);
  options.WindowHeight().SetValue(900);
  options.FullScreen().SetValue(true);
  // Width, height and full screen are set one after another, so only the last request holds all
  // three.
  EXPECT_EQ(windows.back(), (EngineSettings::Resolution{1600, 900, true}));

  // The next run starts as this one ended.
  fps.clear();
  vsync.clear();
  windows.clear();
  Init(Desktop()).ApplyOptions();
  // A single entry shows that the new run asks for 30 directly, without passing through the stored
  // cap of 144, and that a repeated Init does not double the calls.
  EXPECT_EQ(fps, std::vector<int>{30});
  EXPECT_EQ(vsync, std::vector<bool>{false});
  EXPECT_EQ(windows, (std::vector<EngineSettings::Resolution>{{1600, 900, true}}));

  // A stored size no window can have keeps the current size.
  UserOptions::Instance().WindowWidth().SetValue(20);
  UserOptions::Instance().FullScreen().SetValue(false);
  // The stored height is still 900, but a width of 20 rejects the size as a whole, so both numbers
  // become 0.
  EXPECT_EQ(windows.back(), (EngineSettings::Resolution{0, 0, false}));
}

}  // namespace
