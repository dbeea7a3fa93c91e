/*
 * Checks that a player can move driving actions to other keys, that the choice outlives a restart,
 * and that key names are shown in the chosen language. InputBindOverrides holds the choices over a
 * default table and writes them to the fixture's store, while InputBindHelper gives the resulting
 * key and its label. Init must run on each new instance before stored choices are read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiText.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputBindOverrides.hpp"
#include "game/vehicle/input/KeyCode.hpp"
#include "tests/game/screens/ScreensFixture.hpp"

namespace {

using game::BindCode;
using game::InputBindOverrides;

class KeyRebindingTest : public test_screens::ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    InputBindOverrides::Instance().Init(_handler);
  }
  // Fetches the instance on every call, so no reference is kept across a registry reset.
  InputBindOverrides& Binds() { return InputBindOverrides::Instance(); }
};

TEST_F(KeyRebindingTest, TheTableHoldsUntilThePlayerChooses) {
  EXPECT_EQ(game::InputBindHelper::KeyFor(BindCode::Acceleration), 'w');
  // Letter keys are lower-case character codes but are shown in upper case, and keys without a
  // letter are shown by a word.
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::HandBrake), "Space");
}

TEST_F(KeyRebindingTest, AChosenKeyIsStoredAndReadBackAfterARestart) {
  ASSERT_TRUE(Binds().Rebind(BindCode::Acceleration, 'i'));
  EXPECT_EQ(game::InputBindHelper::KeyFor(BindCode::Acceleration), 'i');
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::Acceleration), "I");
  // The key code itself is stored; the 0 passed here is what would come back if nothing had been
  // written.
  EXPECT_EQ(_store.GetInt("key_binds_1", 0), 'i');
  // Stands in for a restart: the singletons are dropped while the store stays with the fixture, so
  // the new instance can know the key only from there.
  game::SingletonRegistry::ResetAll();
  InputBindOverrides::Instance().Init(_handler);
  EXPECT_EQ(InputBindOverrides::Instance().KeyFor(BindCode::Acceleration), 'i');
}

TEST_F(KeyRebindingTest, TakingAnotherActionsKeySwapsThem) {
  // 's' belongs to the brake. The swap hands the brake the old 'w', so neither action is left
  // without a key and no key serves two.
  ASSERT_TRUE(Binds().Rebind(BindCode::Acceleration, 's'));
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 's');
  EXPECT_EQ(Binds().KeyFor(BindCode::Brake), 'w');
  EXPECT_EQ(Binds().LabelFor(BindCode::Brake), "W");
  Binds().ResetAll();
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 'w');
  EXPECT_EQ(Binds().KeyFor(BindCode::Brake), 's');
}

TEST_F(KeyRebindingTest, PauseAndUnknownKeysAreRefused) {
  EXPECT_FALSE(Binds().Rebind(BindCode::Pause, 'p'));
  EXPECT_FALSE(Binds().Rebind(BindCode::Acceleration, game::KeyCode::F12));
  EXPECT_EQ(Binds().KeyFor(BindCode::Pause), game::KeyCode::Escape);
  // A refused key leaves the earlier binding as it was.
  EXPECT_EQ(Binds().KeyFor(BindCode::Acceleration), 'w');
}

}  // namespace

namespace {

// Keys with words on them speak the player's language; the camera's fixed key is listed with the others.
TEST_F(KeyRebindingTest, KeyNamesFollowTheLanguageAndTheCameraKeyIsListed) {
  game::LocalizationController::Language().SetValue("German");
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::HandBrake), "Leertaste");
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::Nitro), "Umschalt");
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::Acceleration), "W");
  ASSERT_TRUE(Binds().Rebind(BindCode::Acceleration, game::KeyCode::UpArrow));
  // Arrow keys show a symbol, which needs no translation.
  EXPECT_EQ(game::InputBindHelper::GetLiteral(BindCode::Acceleration), "↑");

  engine::GameObject* root = Build(R"({"name": "Keys", "components": [{"type": "RectTransform"}, {"type": "KeyBindingsPanel"}]})");
  engine::Runtime::Get().Frame(1.0 / 60);  // Start builds the rows
  std::vector<std::pair<std::string, std::string>> rows;
  for (engine::Transform* line : root->GetTransform().Children())
    rows.emplace_back(line->Find("Action")->GetGameObject()->GetComponent<engine::UiText>()->Text(),
                      line->Find("Key/Label")->GetGameObject()->GetComponent<engine::UiText>()->Text());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"Kamera", "C"}));
  // The action name is looked up in the table while the key word is written out, and a count of 1
  // also rules out a doubled row.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), std::pair<std::string, std::string>{
                           game::LocalizationController::Get("ui.keys.handbrake"), "Leertaste"}), 1);
}

}  // namespace
