// The shipped startup scene, run headless twice over one profile file.
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/Preferences.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SceneLoader.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/data/CurrenciesHelper.hpp"
#include "game/data/EngineSettings.hpp"
#include "game/data/UserDaily.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/net/Settings.hpp"
#include "tests/engine/storage/TempFolder.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::UserData;

// The folder and the clock belong to the test object, so they outlive Quit. A second Start within
// one test therefore opens the profile file that the first one left behind, while the singletons
// and the runtime begin anew.
class ProfileStartupTest : public ::testing::Test {
 protected:
  // The preferences, the runtime and the singletons are shared by the whole process, so they are
  // also cleared before a test, whatever ran earlier.
  void SetUp() override { Quit(); }
  void TearDown() override { Quit(); }

  // One start of the game up to the lobby, as the application does it.
  void Start() {
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Runtime::Get().SetHeadless(true);
    ASSERT_TRUE(engine::Preferences::Open(_folder.File("profile.db")));
    game::UserOptions::Instance().SetDevice({game::Platform::Android, false, 3800, "Russian"});
    // The lambda reads _now at each call, so a test moves the game's clock just by assigning _now.
    game::UserDaily::Instance().SetClock([this] { return _now; });
    auto& runtime = engine::Runtime::Get();
    game::SceneLoader::LoadScene("Startup");
    // The scene change needs frames to happen. The loop stops as soon as the lobby is active and
    // gives up after 30 frames, half a second of game time, which the assertion below then
    // reports.
    for (int i = 0; i < 30 && runtime.ActiveScene().Name() != "Lobby"; ++i) {
      runtime.Frame(1.0 / 60);
      engine::Preferences::Flush();
    }
    ASSERT_EQ(runtime.ActiveScene().Name(), "Lobby");
  }
  void Quit() {
    engine::Preferences::Close();
    engine::Runtime::Reset();
    game::SingletonRegistry::ResetAll();
  }

  test_storage::TempFolder _folder;
  game::DateTime _now{2024, 6, 1, 12, 0};
};

TEST_F(ProfileStartupTest, FirstStartShowsTheDefaultsAndTheNextStartWhatItStored) {
  testing_support::LogCapture log;
  Start();
  // The message after << is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  // A copy, not a reference: Quit resets the catalogs, and the start values are needed again after
  // the second start.
  const game::SettingsObject settings = *game::GameCatalogs::Instance().Settings().Items();
  UserData& user = UserData::Instance();
  EXPECT_EQ(user.SoftAmount().Value(), settings.StartSoftValue);
  EXPECT_EQ(user.HardAmount().Value(), settings.StartHardValue);
  EXPECT_EQ(user.CurrentCarId().Value(), settings.DefaultCarId);
  EXPECT_TRUE(user.PurchasedCars().Get(settings.DefaultCarId));
  EXPECT_EQ(game::UserUpgrades::Instance().EngineLevels().Get(settings.DefaultCarId), 1);
  EXPECT_EQ(game::UserDaily::Instance().NextItemId(), 1);
  // The first daily item is due at the very moment of the start, and the time must have passed,
  // not just been reached. One millisecond is enough.
  _now = _now.AddMilliseconds(1);
  EXPECT_TRUE(game::UserDaily::Instance().NextItemAvailable());

  // The options were applied before anything read them, and the server client knows who it speaks for.
  EXPECT_EQ(game::UserOptions::Instance().Language().Value(), "Russian");
  EXPECT_EQ(game::LocalizationController::Language().Value(), "Russian");
  // The device given in Start has 3800 MB, which makes the default quality Medium, level 1.
  EXPECT_EQ(game::EngineSettings::QualityLevel(), 1);
  EXPECT_EQ(game::EngineSettings::TargetFrameRate(), 60);
  EXPECT_TRUE(game::EngineSettings::MixerVolume("MusicVolume").has_value());
  EXPECT_EQ(game::dal::Settings::MyStore(), game::Store::GooglePlay);
  EXPECT_EQ(game::dal::Settings::MyGameType(), 144);
  EXPECT_EQ(game::dal::Settings::MyLanguage(), game::dal::Language::Russian);
  EXPECT_TRUE(game::dal::Settings::UseCustomTransport());

  ASSERT_TRUE(game::CurrenciesHelper::TryAdd(game::CurrencyType::Soft, 500));
  game::UserStatistics::Instance().AppLoginCount().SetValue(1);
  game::UserOptions::Instance().Language().SetValue("German");
  // Written out before Quit closes the file, since the second start can learn of these changes
  // only from there.
  engine::Preferences::Flush();
  // The profile is scrambled in the file, not kept under its plain keys.
  EXPECT_TRUE(engine::Preferences::Get().HasKey("obscured.soft_amount"));
  EXPECT_FALSE(engine::Preferences::Get().HasKey("soft_amount"));
  Quit();

  Start();
  EXPECT_EQ(UserData::Instance().SoftAmount().Value(), settings.StartSoftValue + 500);
  EXPECT_EQ(game::UserStatistics::Instance().AppLoginCount().Value(), 1);
  // Start passes a Russian device again, so German here proves that the stored choice wins over
  // the device's default.
  EXPECT_EQ(game::LocalizationController::Language().Value(), "German");
  EXPECT_EQ(game::dal::Settings::MyLanguage(), game::dal::Language::German);
}

}  // namespace
