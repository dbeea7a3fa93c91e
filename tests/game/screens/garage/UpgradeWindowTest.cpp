/*
 * Builds an upgrade window from a small inline scene and calls its engine and nitro panels
 * directly. Levels and money live in shared user data, so a test first sets those, then calls Show
 * to bring the panels up to date, and then buys. A purchase has to change the money and the stored
 * item together, and a refused one has to leave both alone.
 */
#include <gtest/gtest.h>

#include "game/catalogs/CarUpgradeItem.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/screens/garage/NitroPanel.hpp"
#include "game/screens/garage/UpgradePanel.hpp"
#include "game/screens/garage/UpgradeWindow.hpp"
#include "tests/game/screens/ScreensFixture.hpp"

namespace {

using game::CurrencyType;

class UpgradeWindowTest : public test_screens::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    // The order of the children matters: the lines below take the engine panel as child 0 and the
    // nitro panel as child 2. Paths such as Engine/Max start at the root, not at the panel that
    // holds them.
    engine::GameObject* root = Build(R"({"name": "Upgrade", "components": [
      {"type": "UpgradeWindow", "_engine": "Engine", "_tires": "Tires", "_nitro": "Nitro"}],
      "children": [
        {"name": "Engine", "components": [{"type": "UpgradePanel", "_maxLevel": "Engine/Max"}],
         "children": [{"name": "Max"}]},
        {"name": "Tires", "components": [{"type": "UpgradePanel"}]},
        {"name": "Nitro", "components": [{"type": "NitroPanel", "_haveObject": "Nitro/Have"}],
         "children": [{"name": "Have"}]}]})");
    window = root->GetComponent<game::UpgradeWindow>();
    engine = root->GetTransform().Children()[0]->GetGameObject()->GetComponent<game::UpgradePanel>();
    nitro = root->GetTransform().Children()[2]->GetGameObject()->GetComponent<game::NitroPanel>();
    window->Init(game::WindowData{});
    RecordBank();
  }
  game::UpgradeWindow* window = nullptr;
  game::UpgradePanel* engine = nullptr;
  game::NitroPanel* nitro = nullptr;
  // Levels are kept by car id; these tests use car 1.
  game::UpgradePanel::Levels& EngineLevels() { return game::UserUpgrades::Instance().EngineLevels(); }
};

TEST_F(UpgradeWindowTest, LevelsShowFromZeroAndStopAtTheTop) {
  struct Case {
    int stored, shown, nextLevel;
  };
  // Stored levels count from 1 and shown ones from 0, so a stored 3 shows as 2 with 4 to come. At
  // a stored 5 Next is null, which the table writes as 0.
  for (const Case c : {Case{1, 0, 2}, Case{3, 2, 4}, Case{5, 4, 0}}) {
    EngineLevels().Set(1, c.stored);
    // Show runs again for each row, so the panel must pick up the level that was just stored.
    window->Show();
    EXPECT_EQ(engine->ShownLevel(), c.shown) << c.stored;
    EXPECT_EQ(engine->ShownMax(), 4);
    EXPECT_EQ(engine->Next() ? engine->Next()->Level : 0, c.nextLevel) << c.stored;
  }
}

TEST_F(UpgradeWindowTest, AnUpgradeCostsTheNextLevelsPriceAndIsStored) {
  User().SoftAmount().SetValue(1000);
  window->Show();
  ASSERT_NE(engine->Next(), nullptr);
  // The price is pinned to the catalog: 1000 - 300 leaves the 700 checked below.
  EXPECT_EQ(engine->Next()->PriceValue, 300);
  engine->Upgrade();
  EXPECT_EQ(EngineLevels().Get(1), 2);
  EXPECT_EQ(User().SoftAmount().Value(), 700);
  EXPECT_EQ(engine->ShownLevel(), 1);
  EXPECT_EQ(engine->Next()->Level, 3);
}

TEST_F(UpgradeWindowTest, TooLittleMoneyOpensTheBankAndKeepsTheLevel) {
  User().SoftAmount().SetValue(100);
  window->Show();
  engine->Upgrade();
  EXPECT_EQ(EngineLevels().Get(1), 1);
  EXPECT_EQ(User().SoftAmount().Value(), 100);
  // The price is 300 against a balance of 100. The whole list is compared, so a second request or
  // another currency would fail too.
  EXPECT_EQ(banks, std::vector<CurrencyType>{CurrencyType::Soft});
}

TEST_F(UpgradeWindowTest, TheTopLevelCannotBeBoughtAgain) {
  // Money is plentiful, so just the top level can stop the purchase.
  User().SoftAmount().SetValue(100000);
  EngineLevels().Set(1, 5);
  window->Show();
  engine->Upgrade();
  EXPECT_EQ(EngineLevels().Get(1), 5);
  EXPECT_EQ(User().SoftAmount().Value(), 100000);
}

TEST_F(UpgradeWindowTest, NitroIsBoughtOnceAndStoredWithTheCar) {
  User().SoftAmount().SetValue(100000);
  window->Show();
  ASSERT_FALSE(nitro->HaveNitro());
  nitro->Buy();
  EXPECT_TRUE(nitro->HaveNitro());
  EXPECT_TRUE(User().CarCustomization().Get(1).HaveNitro);
  // The nitro price is not pinned. The balance after the first purchase is kept, and the second
  // Buy must leave it as it is.
  const int afterFirst = User().SoftAmount().Value();
  EXPECT_LT(afterFirst, 100000);
  nitro->Buy();
  EXPECT_EQ(User().SoftAmount().Value(), afterFirst);
}

}  // namespace
