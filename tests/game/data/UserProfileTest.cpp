/*
 * Follows the player's profile from catalog to store and back: defaults are read out of the loaded
 * catalogs, setters write typed values under string keys, and a later start reads them again. Each
 * test loads catalogs before it calls InitProfile, because the starting money, the first car and
 * the car looks come from catalog rows. The profile objects are singletons, while _store belongs
 * to the fixture and keeps its contents across InitProfile, so calling that twice in one test acts
 * out a restart.
 */
#include <gtest/gtest.h>

#include "game/data/UserData.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "tests/game/data/ProfileFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::UserData;

class UserProfileTest : public test_profile::ProfileFixture {};

TEST_F(UserProfileTest, FreshProfileStartsWithTheSettingsCatalog) {
  LoadCatalogs();
  InitProfile();
  const game::SettingsObject& settings = Settings();
  UserData& user = UserData::Instance();
  EXPECT_EQ(user.SoftAmount().Value(), settings.StartSoftValue);
  EXPECT_EQ(user.HardAmount().Value(), settings.StartHardValue);
  EXPECT_EQ(user.CurrentCarId().Value(), settings.DefaultCarId);
  EXPECT_EQ(user.CurrentCameraPreset().Value(), 0);
  EXPECT_FALSE(user.HaveNoAds().Value());
  EXPECT_FALSE(user.WasRated().Value());
  for (const game::CarItem& car : game::GameCatalogs::Instance().Car().Items().All()) {
    // The right-hand comparison is the expected value: true for the default car alone, so any
    // other car that starts out owned fails with its id printed.
    EXPECT_EQ(user.PurchasedCars().Get(car.Id), car.Id == settings.DefaultCarId) << car.Id;
    // Upgrade levels start at MinLevel for cars the player doesn't own too, so a reader never
    // meets a level of 0.
    for (auto* line : {&game::UserUpgrades::Instance().EngineLevels(), &game::UserUpgrades::Instance().TransmissionLevels(),
                       &game::UserUpgrades::Instance().SuspensionLevels(), &game::UserUpgrades::Instance().TiresLevels()})
      EXPECT_EQ(line->Get(car.Id), game::UserUpgrades::MinLevel) << car.Id;
  }
  EXPECT_FALSE(user.CompletedCheckPoints().Get(1));

  auto& statistics = game::UserStatistics::Instance();
  EXPECT_EQ(statistics.AppLoginCount().Value(), 0);
  EXPECT_EQ(statistics.GameplayEnterCount().Value(), 0);
  EXPECT_EQ(statistics.TimerAlertCount().Value(), 0);
  // A time that was never stored reads as the first day of year 1, not as the current time.
  for (auto* time : {&statistics.AdsSoftLastTime(), &statistics.AdsHardLastTime(), &statistics.FirstLoginTime()})
    EXPECT_EQ(time->Value(), game::DateTime(1, 1, 1));
  // Reading defaults writes nothing.
  EXPECT_FALSE(_store.HasKey("soft_amount"));
}

TEST_F(UserProfileTest, ValuesLiveUnderTheirKeysAndComeBackInTheNextRun) {
  LoadCatalogs();
  InitProfile();
  UserData& user = UserData::Instance();
  user.SoftAmount().SetValue(1234);
  user.HardAmount().SetValue(7);
  user.CurrentCarId().SetValue(3);
  user.PurchasedCars().Set(3, true);
  user.CompletedCheckPoints().Set(12, true);
  user.HaveNoAds().SetValue(true);
  game::UserUpgrades::Instance().TiresLevels().Set(3, 4);
  game::UserStatistics::Instance().AppLoginCount().SetValue(2);
  // Every part of this time differs from the others, so a part lost or swapped in storage shows up
  // in the final comparison.
  game::UserStatistics::Instance().FirstLoginTime().SetValue(game::DateTime(2024, 3, 5, 14, 7, 9));

  // These literal keys are the saved format: after a rename, existing profiles would read as
  // defaults. Per-item values append the id, so car 3 lands in purchased_cars_3, and booleans are
  // kept as the integer 1.
  EXPECT_EQ(_store.GetInt("soft_amount"), 1234);
  EXPECT_EQ(_store.GetInt("hard_amount"), 7);
  EXPECT_EQ(_store.GetInt("current_car_id"), 3);
  EXPECT_EQ(_store.GetInt("purchased_cars_3"), 1);
  EXPECT_EQ(_store.GetInt("completed_check_points_12"), 1);
  EXPECT_EQ(_store.GetInt("have_no_ads"), 1);
  EXPECT_EQ(_store.GetInt("tires_levels_3"), 4);
  EXPECT_EQ(_store.GetInt("app_login_count"), 2);
  // Only the key's presence is checked here; the round trip below covers the value without fixing
  // its stored form.
  EXPECT_TRUE(_store.HasKey("first_login_time"));

  InitProfile();  // a new run over the same store
  EXPECT_EQ(UserData::Instance().SoftAmount().Value(), 1234);
  EXPECT_TRUE(UserData::Instance().PurchasedCars().Get(3));
  EXPECT_EQ(game::UserUpgrades::Instance().TiresLevels().Get(3), 4);
  // Car 2 was never written, so it still reads the minimum of 1 although car 3 was saved at 4.
  EXPECT_EQ(game::UserUpgrades::Instance().TiresLevels().Get(2), 1);
  EXPECT_EQ(game::UserStatistics::Instance().FirstLoginTime().Value(), game::DateTime(2024, 3, 5, 14, 7, 9));
}

TEST_F(UserProfileTest, CustomizationDefaultsToTheCatalogRowsAndStoresItsJson) {
  LoadCatalogs();
  InitProfile();
  const game::CarItem* car = game::GameCatalogs::Instance().Car().Items().Find(Settings().DefaultCarId);
  // The checks below dereference both linked rows, so the test must stop here if either is absent.
  ASSERT_TRUE(car && car->Customization && car->Nitro);

  game::CustomizationData look = UserData::Instance().CarCustomization().Get(car->Id);
  EXPECT_EQ(look.BodyColor, car->Customization->BodyColor);
  EXPECT_EQ(look.WindowsColor, car->Customization->WindowsColor);
  EXPECT_EQ(look.WheelsColor, car->Customization->WheelsColor);
  EXPECT_EQ(look.Camber, car->Customization->CamberValue);
  EXPECT_EQ(look.Clearance, car->Customization->ClearanceValue);
  EXPECT_EQ(look.WheelId, car->Customization->WheelId);
  EXPECT_EQ(look.Number, car->Customization->Number);
  EXPECT_EQ(look.HaveNitro, car->Nitro->Have);

  // Editing a clone leaves look as the untouched baseline for the inequality check.
  game::CustomizationData edited = look.Clone();
  edited.BodyColor = {1, 0, 0, 1};
  edited.Number = "A 123 BC";
  edited.HaveNitro = true;
  edited.Camber = -2.5f;
  EXPECT_NE(edited, look);
  UserData::Instance().CarCustomization().Set(car->Id, edited);
  const std::string stored = _store.GetString(fmt::format("car_customization_{}", car->Id));
  // Colour channels run from 0 to 1 and are stored as two hex digits each, alpha last: {1, 0, 0,
  // 1} becomes #FF0000FF. Searching for fragments leaves the order of the JSON fields free.
  EXPECT_NE(stored.find("\"body_color\":\"#FF0000FF\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"have_nitro\":true"), std::string::npos) << stored;

  InitProfile();
  EXPECT_EQ(UserData::Instance().CarCustomization().Get(car->Id), edited);
}

TEST_F(UserProfileTest, CarWithoutCatalogRowsGetsAPlainLookAndAnError) {
  LoadCatalogs();
  InitProfile();
  // Capture starts after the profile is ready, so the count of exactly one error covers the single
  // Get below.
  testing_support::LogCapture log;
  EXPECT_EQ(UserData::Instance().CarCustomization().Get(999), game::CustomizationData{});
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("[UserData::GetDefaultCustomization] Car 999"), std::string::npos);
}

TEST_F(UserProfileTest, ProfileWithoutASettingsCatalogStartsEmptyAndSaysSo) {
  game::CatalogTable table = test_support::ShippedTable();
  // The word "one" stands where a car id is expected, which keeps the settings from loading while
  // the table's other sheets stay as they were.
  test_support::SetSheet(table, "Settings", "id,key,value\n1,DefaultCarId,one");
  LoadCatalogs(table);
  testing_support::LogCapture log;
  InitProfile();
  EXPECT_TRUE(log.Has("[UserData::Init] Settings catalog is not loaded"));
  // With no settings to read, the balance falls back to 0 and even car 1 is not owned.
  EXPECT_EQ(UserData::Instance().SoftAmount().Value(), 0);
  EXPECT_FALSE(UserData::Instance().PurchasedCars().Get(1));
}

}  // namespace
