/*
 * Checks how the lobby lets a player choose, see and buy cars, using a small scene written out as
 * text rather than the shipped one. The fixture holds a panel and its selector; tests prepare
 * money, owned cars or upgrade levels in the user data, act through the panel, selector or offer
 * window, and read the user data back. Which list a car appears in depends on ownership, so the
 * lists are asked for again after a purchase changes.
 */
#include <gtest/gtest.h>

#include "game/catalogs/CarItem.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/screens/lobby/CarParametersView.hpp"
#include "game/screens/lobby/CarSelector.hpp"
#include "game/screens/lobby/CarShop.hpp"
#include "game/screens/lobby/LobbyPanel.hpp"
#include "game/screens/lobby/OfferWindow.hpp"
#include "tests/game/screens/ScreensFixture.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

using game::CurrencyType;

// The underscore fields refer to child objects by name, so each of those strings has to match a
// name in the children list. Have and Lock carry no component because only their active state is
// read.
constexpr const char* kLobby = R"({"name": "Lobby", "components": [
  {"type": "LobbyPanel", "_carSelector": "Selector", "_buyButton": "Buy", "_haveCarContainer": "Have",
   "_lockCarContainer": "Lock"}],
  "children": [
    {"name": "Selector", "components": [{"type": "CarSelector"}]},
    {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "UiButton"}]},
    {"name": "Have"}, {"name": "Lock"}]})";

class LobbyCarsTest : public test_screens::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    engine::GameObject* root = Build(kLobby);
    panel = root->GetComponent<game::LobbyPanel>();
    selector = root->GetComponentInChildren<game::CarSelector>();
    // The money tests compare the currencies asked for with `banks`, so recording starts before a
    // test can press Buy.
    RecordBank();
  }
  // Looks at direct children only and reads the object's own flag, not that of its parents. A name
  // that matches no child reads as inactive, so names passed here must match kLobby.
  bool Active(const char* name) {
    for (engine::Transform* child : panel->GetTransform().Children())
      if (child->GetGameObject()->Name() == name) return child->GetGameObject()->ActiveSelf();
    return false;
  }
  game::LobbyPanel* panel = nullptr;
  game::CarSelector* selector = nullptr;
};

TEST_F(LobbyCarsTest, ShowsTheCurrentCarAsOwned) {
  panel->Show();
  EXPECT_EQ(selector->SelectedId(), 1);
  EXPECT_TRUE(Active("Have"));
  EXPECT_FALSE(Active("Lock"));
  EXPECT_FALSE(Active("Buy"));
}

TEST_F(LobbyCarsTest, AStoredOfferCarNotBoughtFallsBackToTheDefaultCar) {
  User().CurrentCarId().SetValue(7);  // an offer car, not owned
  // The capture has to exist before Show, because the message is written while the panel picks its
  // car.
  testing_support::LogCapture log;
  panel->Show();
  EXPECT_TRUE(log.Has("[LobbyWindow::SelectCar] Car id '7' not found. Select default car"));
  EXPECT_EQ(selector->SelectedId(), Settings().DefaultCarId);
}

TEST_F(LobbyCarsTest, TooLittleMoneyOpensTheBankAndBuysNothing) {
  panel->Show();
  // 3000 is 4500 short of the price, so the purchase must stop before money or ownership changes.
  User().SoftAmount().SetValue(3000);
  ASSERT_TRUE(selector->Select(2));  // 7500
  EXPECT_TRUE(Active("Lock"));
  EXPECT_TRUE(Active("Buy"));
  panel->Buy();
  // Comparing the whole vector also proves that the bank was asked for once and not twice.
  EXPECT_EQ(banks, std::vector<CurrencyType>{CurrencyType::Soft});
  EXPECT_FALSE(game::CarShop::IsOwned(2));
  EXPECT_EQ(User().SoftAmount().Value(), 3000);
  // A car the player does not own never becomes the current one.
  EXPECT_EQ(User().CurrentCarId().Value(), 1);
}

TEST_F(LobbyCarsTest, EnoughMoneyBuysTheCarAndMakesItCurrent) {
  panel->Show();
  User().SoftAmount().SetValue(10000);
  ASSERT_TRUE(selector->Select(2));
  panel->Buy();
  EXPECT_TRUE(banks.empty());
  EXPECT_TRUE(game::CarShop::IsOwned(2));
  // 10000 less the price of 7500 leaves 2500.
  EXPECT_EQ(User().SoftAmount().Value(), 2500);
  EXPECT_EQ(User().CurrentCarId().Value(), 2);
  EXPECT_TRUE(Active("Have"));
  EXPECT_FALSE(Active("Buy"));
}

TEST_F(LobbyCarsTest, SelectorWrapsAtBothEnds) {
  panel->Show();
  const auto ids = game::CarShop::LobbyCarIds();
  // With a single car the front and back would be the same id and wrapping could not be seen.
  ASSERT_GE(ids.size(), 2u);
  selector->Select(ids.front());
  selector->Previous();
  EXPECT_EQ(selector->SelectedId(), ids.back());
  selector->Next();
  EXPECT_EQ(selector->SelectedId(), ids.front());
}

TEST_F(LobbyCarsTest, OfferCarsStayOutOfTheLobbyUntilOwned) {
  auto lobby = game::CarShop::LobbyCarIds();
  EXPECT_EQ(std::count(lobby.begin(), lobby.end(), 7), 0);
  EXPECT_EQ(game::CarShop::OfferCarIds(), (std::vector<std::int32_t>{7, 11}));
  User().PurchasedCars().Set(7, true);
  // The list is a snapshot held by value, so it is fetched again after the purchase is recorded.
  lobby = game::CarShop::LobbyCarIds();
  EXPECT_EQ(std::count(lobby.begin(), lobby.end(), 7), 1);
  EXPECT_EQ(game::CarShop::OfferCarIds(), std::vector<std::int32_t>{11});
}

TEST_F(LobbyCarsTest, RatingsAddTheUpgradeLevels) {
  game::UserUpgrades::Instance().EngineLevels().Set(1, 3);
  game::UserUpgrades::Instance().TransmissionLevels().Set(1, 2);
  game::UserUpgrades::Instance().TiresLevels().Set(1, 4);
  const game::CarItem* car = game::CarShop::Find(1);
  ASSERT_TRUE(car && car->Parameters);
  const auto ratings = game::CarParametersView::Compute(1);
  // The expected values start from the catalog's own numbers, so changing a car's base rating does
  // not break this test; changing what a level adds does.
  EXPECT_FLOAT_EQ(ratings.Speed, car->Parameters->Speed + 3.6f + 1.2f);
  EXPECT_FLOAT_EQ(ratings.Acceleration, car->Parameters->Acceleration + 1.8f + 2.4f);
  EXPECT_FLOAT_EQ(ratings.Handling, car->Parameters->Handling + 4 + 1);
}

TEST_F(LobbyCarsTest, BuyingTheLastOfferCarClosesTheOfferWindow) {
  // Owning car 7 leaves 11 as the only offer, which makes the next purchase the last one.
  User().PurchasedCars().Set(7, true);
  User().HardAmount().SetValue(1000);
  engine::GameObject* root = Build(R"({"name": "Offer", "components": [{"type": "OfferWindow"}]})");
  auto* offer = root->GetComponent<game::OfferWindow>();
  offer->Init(game::WindowData{});
  game::OfferParameters parameters;
  parameters.CarId = 3;  // not an offer: the first offer car is shown
  offer->Show(parameters);
  ASSERT_NE(offer->SelectedCar(), nullptr);
  EXPECT_EQ(offer->SelectedCar()->Id, 11);
  offer->Buy();
  EXPECT_TRUE(game::CarShop::IsOwned(11));
  EXPECT_EQ(User().CurrentCarId().Value(), 11);
  // 1000 less 600 puts the price paid at 400 in hard currency.
  EXPECT_EQ(User().HardAmount().Value(), 600);
  EXPECT_TRUE(game::CarShop::OfferCarIds().empty());
}

}  // namespace
