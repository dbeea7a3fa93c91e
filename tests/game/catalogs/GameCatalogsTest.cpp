/*
 * Loads all the game's catalogs from one table and checks three stages: parsing the sheets,
 * linking items across catalogs (cars to their rewards and upgrades, enemies to their races), and
 * the lists built from them. Most tests replace one sheet in a copy of the shipped table, call
 * Init, and then compare the logged problems with what the catalogs hold. The catalogs live in a
 * singleton, so the fixture resets the registry before and after each test to keep one table's
 * data out of the next test.
 */
#include "game/catalogs/GameCatalogs.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/foundation/SingletonRegistry.hpp"
#include "tests/game/catalogs/CatalogTestTables.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using test_support::SetSheet;

class GameCatalogsTest : public testing::Test {
 protected:
  void SetUp() override { game::SingletonRegistry::ResetAll(); }
  void TearDown() override { game::SingletonRegistry::ResetAll(); }

  // The returned reference points at the singleton, so it is good only until TearDown resets the
  // registry.
  game::GameCatalogs& Init(const game::CatalogTable& table) {
    game::GameCatalogs& catalogs = game::GameCatalogs::Instance();
    catalogs.Init(&table);
    return catalogs;
  }

  // Keeps the order of the list, so comparing ids also checks the sorting.
  static std::vector<std::int32_t> Ids(const std::vector<const game::CarItem*>& cars) {
    std::vector<std::int32_t> ids;
    for (const game::CarItem* car : cars) ids.push_back(car->Id);
    return ids;
  }

  // Declared before the table so that it already exists when the shipped table is fetched.
  testing_support::LogCapture _log;
  // A copy by value: replacing a sheet here does not touch the shipped table, and the copy
  // outlives the reset in SetUp.
  game::CatalogTable _table = test_support::ShippedTable();
};

TEST_F(GameCatalogsTest, ShippedContentLoadsWithoutProblems) {
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(_log.Problems(), std::vector<std::string>{});
  for (const game::BaseCatalog* catalog : catalogs.All()) EXPECT_GT(catalog->Count(), 0u) << catalog->ClassName();

  const game::SettingsObject* settings = catalogs.Settings().Items();
  ASSERT_NE(settings, nullptr);
  // The delay is derived from the plain seconds value, so the two must agree after loading.
  EXPECT_EQ(settings->AdsRewardDelay, std::chrono::seconds(settings->AdsRewardSecondsDelay));
  EXPECT_TRUE(catalogs.Car().Items().Contains(settings->DefaultCarId));
  for (std::int32_t id : {1, 2, 3}) EXPECT_TRUE(catalogs.Reward().Items().Contains(id)) << id;

  // Sizes checked with GE may grow with the content; those checked with EQ are fixed, so adding a
  // row to one of those sheets means changing the number here.
  EXPECT_GE(catalogs.Car().Items().Size(), 10u);
  // The predicate says no car is owned, so no offer is held back because of a purchase.
  EXPECT_EQ(catalogs.Car().GetAvailableOfferCars([](std::int32_t) { return false; }).size(), 2u);
  EXPECT_GE(catalogs.Wheel().Items().Size(), 6u);
  EXPECT_EQ(catalogs.Daily().Items().Size(), 7u);
  EXPECT_GE(catalogs.CurrencyPoint().Items().Size(), 10u);
  EXPECT_EQ(catalogs.JumpPoint().Items().Size(), 4u);
  EXPECT_EQ(catalogs.SpeedPoint().Items().Size(), 4u);
  EXPECT_EQ(catalogs.TimeRacePoint().Items().Size(), 3u);
  EXPECT_EQ(catalogs.BotRacePoint().Items().Size(), 3u);
}

TEST_F(GameCatalogsTest, ShippedCarsAreCompleteAndUpgradesRise) {
  const game::GameCatalogs& catalogs = Init(_table);
  for (const game::CarItem& car : catalogs.Car().Items().All()) {
    SCOPED_TRACE("car " + std::to_string(car.Id));
    ASSERT_NE(car.Parameters, nullptr);
    ASSERT_NE(car.Nitro, nullptr);
    ASSERT_NE(car.Customization, nullptr);
    ASSERT_NE(car.Reward, nullptr);
    EXPECT_TRUE(catalogs.Wheel().Items().Contains(car.Customization->WheelId));
    // The link must run both ways: the car names a reward, and that reward grants the same car.
    EXPECT_EQ(car.Reward->ItemType, game::ItemType::Car);
    EXPECT_EQ(car.Reward->ItemId, car.Id);
    ASSERT_EQ(car.Upgrades.size(), 5u);
    // Upgrades are looked up by level, 1 to 5, so the loop starts at 2 and compares each level
    // with the one below. Price and all four stats must rise strictly; an equal value fails.
    for (std::int32_t level = 2; level <= 5; ++level) {
      const game::CarUpgradeItem& previous = *car.Upgrades.at(level - 1);
      const game::CarUpgradeItem& next = *car.Upgrades.at(level);
      EXPECT_GT(next.PriceValue, previous.PriceValue);
      EXPECT_GT(next.Engine, previous.Engine);
      EXPECT_GT(next.Transmission, previous.Transmission);
      EXPECT_GT(next.Suspension, previous.Suspension);
      EXPECT_GT(next.Tires, previous.Tires);
    }
  }
  // Every checkpoint id is unique over all kinds: they share the profile's completion flags.
  std::set<std::int32_t> ids;
  // The set drops repeated ids while the counter does not, so the two differ as soon as one id is
  // used twice, even across two catalogs.
  std::size_t count = 0;
  // Generic because each catalog holds its own item type.
  auto collect = [&](const auto& catalog) {
    for (const auto& item : catalog.Items().All()) ids.insert(item.Id), ++count;
  };
  collect(catalogs.CurrencyPoint());
  collect(catalogs.JumpPoint());
  collect(catalogs.SpeedPoint());
  collect(catalogs.TimeRacePoint());
  collect(catalogs.BotRacePoint());
  EXPECT_EQ(ids.size(), count);
  for (const game::BotRacePointItem& race : catalogs.BotRacePoint().Items().All())
    EXPECT_EQ(race.Enemies().size(), 4u) << race.Id;
}

// The valid first row is lost too: a sheet loads whole or not at all. The exact list of problems
// shows that the failure does not spread to the other catalogs.
TEST_F(GameCatalogsTest, MalformedSheetFailsOnlyItsOwnCatalog) {
  SetSheet(_table, "Wheel", "id,enabled\n1,true\n2,maybe");
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(_log.Problems(), std::vector<std::string>{"[GameCatalogs::Init] Catalog 'WheelData' parse error: "
                                                      "Sheet 'Wheel', line 3: 'enabled': 'maybe' is not a boolean"});
  EXPECT_TRUE(catalogs.Wheel().Items().Empty());
  EXPECT_FALSE(catalogs.Car().Items().Empty());
  EXPECT_FALSE(catalogs.BotRaceEnemy().Items().Empty());
}

// If the final line break counted as a row, that row would have one cell against four columns and
// fail the sheet.
TEST_F(GameCatalogsTest, SheetEndingWithLineBreakKeepsItsRows) {
  SetSheet(_table, "Daily", "id,item_type,item_id,items_count\n1,Currency,1,100\n2,Currency,1,200\n");
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(_log.CountContaining("Catalog 'DailyData' parse error"), 0u);
  EXPECT_EQ(catalogs.Daily().Items().Size(), 2u);
}

// Cars are linked in turn. Car 1 comes before the bad row and is complete; car 2 asks for reward
// 999 and stops the linking. Car 4 stays in the catalog but has no reward, upgrades or parameters,
// so after such an error a car that can be found may still have null links.
TEST_F(GameCatalogsTest, MissingRewardStopsLinkingAtThatCar) {
  SetSheet(_table, "Car",
           "id,price_type,price_value,reward_id,is_offer,order,enabled\n"
           "1,Soft,0,101,false,1,true\n2,Soft,10,999,false,2,true\n4,Soft,20,104,false,3,true");
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(_log.Problems(),
            std::vector<std::string>{"[GameCatalogs::Init] Catalog 'CarData' init error: reward 999 of car 2 not found"});
  const auto& cars = catalogs.Car().Items();
  EXPECT_NE(cars.Find(1)->Reward, nullptr);
  EXPECT_FALSE(cars.Find(1)->Upgrades.empty());
  EXPECT_EQ(cars.Find(4)->Reward, nullptr);
  EXPECT_TRUE(cars.Find(4)->Upgrades.empty());
  EXPECT_EQ(cars.Find(4)->Parameters, nullptr);
}

// The row ids 1, 2 and 3 are distinct, so parsing succeeds. The clash, car 1 with level 2 in two
// rows, is found only when the upgrades are linked to their car.
TEST_F(GameCatalogsTest, TwoUpgradeRowsForOneLevelFailInit) {
  SetSheet(_table, "CarUpgrade",
           "id,price_type,price_value,car_id,level,engine,transmission,suspension,tires\n"
           "1,None,0,1,1,1,1,1,1\n2,Soft,100,1,2,1.1,1,1,1\n3,Soft,150,1,2,1.2,1,1,1");
  Init(_table);
  EXPECT_EQ(_log.Problems(), std::vector<std::string>{"[GameCatalogs::Init] Catalog 'CarData' init error: car 1 has "
                                                      "two upgrade rows for level 2"});
}

// A car with no row gets a null Nitro. Car 2 has a row with have set to false and still gets its
// item, so a non-null Nitro does not mean that flag is true.
TEST_F(GameCatalogsTest, CarWithoutNitroRowHasNoNitro) {
  SetSheet(_table, "CarNitro",
           "id,price_type,price_value,car_id,have,max,value,threshold,spend_per_second,recover_per_second\n"
           "1,Soft,500,2,false,100,100,20,25,4");
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(catalogs.Car().Items().Find(1)->Nitro, nullptr);
  EXPECT_EQ(catalogs.Car().Items().Find(2)->Nitro->PriceValue, 500);
}

// Car 5 has the lowest order but is disabled, so it appears nowhere. With nothing bought, the
// lobby shows the cars that are not offers, 1 and 4, and the offers are 2 and 7. Buying car 2
// moves it from the offers to the lobby, where its order of 10 puts it ahead of the two cars with
// 20.
TEST_F(GameCatalogsTest, LobbyAndOfferListsFollowPurchasesAndOrder) {
  SetSheet(_table, "Car",
           "id,price_type,price_value,reward_id,is_offer,order,enabled\n"
           "1,Soft,0,101,false,20,true\n2,Hard,100,102,true,10,true\n4,Soft,50,104,false,20,true\n"
           "5,Soft,60,105,false,5,false\n7,Hard,150,107,true,10,true");
  const game::CarData& cars = Init(_table).Car();
  const std::set<std::int32_t> none;
  const std::set<std::int32_t> bought{2};
  // The predicate refers to the set instead of copying it, so the set must outlive it, as the two
  // named sets above do.
  auto owns = [](const std::set<std::int32_t>& set) { return [&set](std::int32_t id) { return set.contains(id); }; };
  EXPECT_EQ(Ids(cars.GetAvailableLobbyCars(owns(none))), (std::vector<std::int32_t>{1, 4}));
  EXPECT_EQ(Ids(cars.GetAvailableOfferCars(owns(none))), (std::vector<std::int32_t>{2, 7}));
  EXPECT_EQ(Ids(cars.GetAvailableLobbyCars(owns(bought))), (std::vector<std::int32_t>{2, 1, 4}));
  EXPECT_EQ(Ids(cars.GetAvailableOfferCars(owns(bought))), (std::vector<std::int32_t>{7}));
}

// Race 502 gets rows 1 and 3 in sheet order, passing over the rows that name other races. Race 503
// is named by no row and returns an empty list.
TEST_F(GameCatalogsTest, EnemiesBelongToTheRaceTheyName) {
  SetSheet(_table, "BotRaceEnemy",
           "id,bot_race_id,car_id,body_color\n1,502,4,#FF0000\n2,999,5,#00FF00\n3,502,2,#0000FF\n4,501,1,#FFFFFF");
  const game::GameCatalogs& catalogs = Init(_table);
  const auto enemies = catalogs.BotRacePoint().Items().Find(502)->Enemies();
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->Id, 1);
  EXPECT_EQ(enemies[1]->Id, 3);
  EXPECT_EQ(enemies[1]->BodyColor, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(catalogs.BotRacePoint().Items().Find(503)->Enemies().size(), 0u);
}

TEST_F(GameCatalogsTest, StoreWithoutTableLeavesEveryCatalogEmpty) {
  const game::CatalogReferences& references = *game::CatalogReferences::Instance();
  EXPECT_EQ(references.GetTable(game::Store::GamePush), nullptr);
  EXPECT_EQ(references.GetTable(game::Store::Amazon), nullptr);
  // Drops whatever was logged before this point, so the counts below come from Init alone.
  _log.Clear();
  game::GameCatalogs& catalogs = game::GameCatalogs::Instance();
  catalogs.Init(references, game::Store::GamePush);
  // This count and the total on the next line are equal, so no other kind of problem was logged.
  EXPECT_EQ(_log.CountContaining("parse error: no catalog table for this store"), 15u);
  EXPECT_EQ(_log.Problems().size(), 15u);
  // Settings are one object, not a map, so having none shows as null here and callers must check
  // for it.
  EXPECT_EQ(catalogs.Settings().Items(), nullptr);
  for (const game::BaseCatalog* catalog : catalogs.All()) EXPECT_EQ(catalog->Count(), 0u) << catalog->ClassName();
}

// A repeated key yields no object at all, not one holding the first value, 1.
TEST_F(GameCatalogsTest, SettingsParseErrorLeavesNoSettingsObject) {
  SetSheet(_table, "Settings", "id,key,value\n1,DefaultCarId,1\n2,DefaultCarId,2");
  const game::GameCatalogs& catalogs = Init(_table);
  EXPECT_EQ(_log.CountContaining("Catalog 'SettingsData' parse error: Sheet 'Settings' has the key 'DefaultCarId' twice"),
            1u);
  EXPECT_EQ(catalogs.Settings().Items(), nullptr);
}

}  // namespace
