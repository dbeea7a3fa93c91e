// Opens the shipped garage, options, mode, bank, offer, news and games windows
// from their templates the way the game does, on a fresh profile, and checks
// they come up whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/Preferences.hpp"
#include "engine/ui/UiText.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/data/UserUpgrades.hpp"
#include "game/localization/LocalizationController.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/screens/lobby/CarSelector.hpp"
#include "game/screens/lobby/GamesWindow.hpp"
#include "game/screens/lobby/NewsWindow.hpp"
#include "game/screens/lobby/OfferWindow.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/ui/WindowBase.hpp"
#include "game/ui/WindowsController.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

class WindowTemplatesTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Preferences::OpenInMemory();
    game::GameCatalogs::Instance().Init();
    auto handler = std::make_shared<game::PreferencesDataHandler>();
    game::UserOptions::Instance().Init(handler);
    game::UserData::Instance().Init(handler);
    game::UserUpgrades::Instance().Init(handler);
    game::UserStatistics::Instance().Init(handler);
    ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", engine::Runtime::Get().ActiveScene()), nullptr);
    windows = game::WindowsController::Instance();
    ASSERT_NE(windows, nullptr);
  }

  // Shows the window, runs a few frames and hands back its root.
  engine::GameObject* Open(game::WindowType type) {
    windows->Show(type);
    return Current(type);
  }
  template <class TParameters>
  engine::GameObject* Open(game::WindowType type, const TParameters& parameters) {
    windows->Show(type, parameters);
    return Current(type);
  }
  engine::GameObject* Current(game::WindowType type) {
    Frames(0.1);
    game::WindowSimple* current = windows->CurrentWindow();
    if (!current || current->Data.Type != type) return nullptr;
    return current->GetGameObject();
  }
  static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->GetTransform().Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = At(root, path);
    auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
    return text ? text->Text() : "<missing>";
  }

  testing_support::LogCapture log;
  game::WindowsController* windows = nullptr;
};

TEST_F(WindowTemplatesTest, EachWindowOpensWithoutErrors) {
  for (game::WindowType type : {game::WindowType::Upgrade, game::WindowType::Options, game::WindowType::Multiplayer,
                                game::WindowType::Bank, game::WindowType::Offer, game::WindowType::News,
                                game::WindowType::Games}) {
    SCOPED_TRACE(engine::EnumToName(type));
    EXPECT_NE(Open(type), nullptr);
  }
  for (const std::string& line : log.errors) ADD_FAILURE() << line;
}

TEST_F(WindowTemplatesTest, UpgradeWindowFillsItsLinesForTheCurrentCar) {
  engine::GameObject* root = Open(game::WindowType::Upgrade);
  ASSERT_NE(root, nullptr);
  for (const char* line : {"Engine", "Transmission", "Suspension", "Tires"}) {
    SCOPED_TRACE(line);
    const std::string base = std::string("Panel/Upgrades/") + line;
    EXPECT_EQ(TextAt(root, base + "/Level").find("0 / "), 0u);
    // A fresh car has every level still to buy: the button is there with a price, the max mark is not.
    ASSERT_NE(At(root, base + "/UpgradeButton"), nullptr);
    EXPECT_TRUE(At(root, base + "/UpgradeButton")->ActiveSelf());
    EXPECT_FALSE(At(root, base + "/Max")->ActiveSelf());
    EXPECT_NE(TextAt(root, base + "/UpgradeButton/Price"), "");
  }
  EXPECT_EQ(TextAt(root, "Panel/Upgrades/Engine/Caption"), "Engine");
  EXPECT_FALSE(At(root, "Panel/Nitro/Have")->ActiveSelf());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, OptionsWindowOpensOnTheGameSectionAndBuildsItsRows) {
  engine::GameObject* root = Open(game::WindowType::Options);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(At(root, "Panel/Sections/Game")->ActiveSelf());
  for (const char* hidden : {"Graphics", "Sounds", "Language"})
    EXPECT_FALSE(At(root, std::string("Panel/Sections/") + hidden)->ActiveSelf()) << hidden;
  // The switchers show their localized values; the key list and the languages are built from code.
  EXPECT_EQ(TextAt(root, "Panel/Sections/Game/Controls/Units/Value"), "Metric");
  EXPECT_GT(At(root, "Panel/Sections/Game/Keys")->GetTransform().ChildCount(), 10u);
  EXPECT_NE(TextAt(root, "Panel/Version"), "");
  // The language buttons come when their section first opens.
  auto* options = dynamic_cast<game::OptionsWindow*>(windows->CurrentWindow());
  ASSERT_NE(options, nullptr);
  options->OpenTab(game::OptionsTabType::Language);
  Frame();
  EXPECT_FALSE(At(root, "Panel/Sections/Game")->ActiveSelf());
  EXPECT_EQ(At(root, "Panel/Sections/Language/Grid")->GetTransform().ChildCount(),
            game::LocalizationController::KnownLanguages().size());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, ModeWindowHidesTheSpeedTestOutsideTestBuildsAndBankShowsTheCash) {
  engine::GameObject* mode = Open(game::WindowType::Multiplayer);
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(At(mode, "Panel/Modes/Free")->ActiveSelf());
  EXPECT_TRUE(At(mode, "Panel/Modes/Traffic")->ActiveSelf());
  EXPECT_FALSE(At(mode, "Panel/Modes/Test")->ActiveSelf());

  engine::GameObject* bank = Open(game::WindowType::Bank);
  ASSERT_NE(bank, nullptr);
  const std::string cash = TextAt(bank, "Panel/Soft/Amount");
  EXPECT_NE(cash.find(std::to_string(game::UserData::Instance().SoftAmount().Value())), std::string::npos) << cash;
  EXPECT_TRUE(At(bank, "Panel/Soft/Mark")->ActiveSelf());
  EXPECT_FALSE(At(bank, "Panel/Hard/Mark")->ActiveSelf());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, OfferWindowShowsTheOfferedCarsCardAndSteps) {
  game::OfferParameters parameters;
  parameters.CarId = 11;
  engine::GameObject* root = Open(game::WindowType::Offer, parameters);
  ASSERT_NE(root, nullptr);
  auto* offer = root->GetComponent<game::OfferWindow>();
  ASSERT_NE(offer->SelectedCar(), nullptr);
  EXPECT_EQ(offer->SelectedCar()->Id, 11);
  EXPECT_TRUE(At(root, "BuyButton")->ActiveSelf());
  EXPECT_NE(TextAt(root, "BuyButton/Label"), "");
  EXPECT_EQ(TextAt(root, "CarCard/Name"), "Exclusive car");
  // The card's arrows step through the offered cars only, wrapping round.
  At(root, "CarCard/Next")->GetComponent<engine::UiButton>()->OnSubmit();
  EXPECT_EQ(offer->SelectedCar()->Id, 7);
  At(root, "CarCard/Next")->GetComponent<engine::UiButton>()->OnSubmit();
  EXPECT_EQ(offer->SelectedCar()->Id, 11);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, NewsAndGamesSayThereIsNothingYet) {
  engine::GameObject* news = Open(game::WindowType::News, game::NewsParameters{});
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(TextAt(news, "Panel/Text"), "There is no news yet.");
  EXPECT_FALSE(At(news, "Panel/Content")->ActiveSelf());
  At(news, "Panel/ContinueButton")->GetComponent<engine::UiButton>()->OnSubmit();
  Frame();
  EXPECT_EQ(windows->CurrentWindow(), nullptr);

  engine::GameObject* root = Open(game::WindowType::Games);
  ASSERT_NE(root, nullptr);
  auto* games = root->GetComponent<game::GamesWindow>();
  EXPECT_TRUE(At(root, "Panel/Empty")->ActiveSelf());
  EXPECT_EQ(TextAt(root, "Panel/Empty"), "No other games yet.");
  EXPECT_TRUE(games->Items().empty());
  EXPECT_FALSE(At(root, "Panel/PrevPage")->ActiveSelf());

  // Once the list comes, a page of items with the page buttons.
  std::vector<game::GameEntry> list(6);
  for (std::size_t i = 0; i < list.size(); ++i) list[i].Name = "Game " + std::to_string(i + 1);
  games->SetGames(list);
  Frame();
  ASSERT_EQ(games->Items().size(), 4u);
  EXPECT_FALSE(At(root, "Panel/Empty")->ActiveSelf());
  EXPECT_TRUE(At(root, "Panel/NextPage")->ActiveSelf());
  At(root, "Panel/NextPage")->GetComponent<engine::UiButton>()->OnSubmit();
  Frame();
  ASSERT_EQ(games->Items().size(), 2u);
  EXPECT_EQ(TextAt(games->Items()[0]->GetGameObject(), "Title"), "Game 5");
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
