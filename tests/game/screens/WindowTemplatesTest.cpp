// Opens the shipped garage, options, mode, bank, offer, news, games and driving
// dialog windows from their templates the way the game does, on a fresh
// profile, and checks they come up whole and answer real clicks.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/platform/SelfLauncher.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UserData.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/DriveRecorder.hpp"
#include "game/screens/dialogs/DoubleRewardWindow.hpp"
#include "game/screens/dialogs/PauseWindow.hpp"
#include "game/screens/dialogs/RaceRestartWindow.hpp"
#include "game/screens/dialogs/RewardInteractionWindow.hpp"
#include "game/screens/dialogs/RewardWindow.hpp"
#include "game/screens/hud/HudParameters.hpp"
#include "game/screens/lobby/GamesWindow.hpp"
#include "game/screens/lobby/NewsWindow.hpp"
#include "game/screens/lobby/OfferWindow.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/session/EconomyBindings.hpp"
#include "game/ui/WindowBase.hpp"
#include "game/ui/WindowsController.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// Drives the real window templates through a headless UI and checks them from the outside: which
// window is current, which elements are active, what their texts say and whether callbacks ran.
// SetUp loads the content and a fresh profile, then the windows root, and takes the controller
// from it. A test calls Open, which shows a window and runs frames, finds elements by path with At
// and TextAt, and acts through ClickOn and PressBack. The pause window reads its data from static
// hooks, which a test sets before opening the pause and TearDown clears. Error lines gather in the
// log, and many tests end by requiring that it is empty.
class WindowTemplatesTest : public testing_support::UiTestScene {
 protected:
  // The order matters: the root template is instantiated once the content and profile are in
  // place, and the controller is fetched only after that root exists. A failed ASSERT here makes
  // gtest skip the test body, so tests can use the controller without checking it.
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    UseFreshProfile();
    ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", engine::Runtime::Get().ActiveScene()), nullptr);
    windows = game::WindowsController::Instance();
    ASSERT_NE(windows, nullptr);
  }
  // The hooks are static and outlive the fixture, and some hold lambdas that capture a test's
  // locals by reference. Clearing them here, which gtest does even after a failed ASSERT in the
  // test, keeps a later test from calling into a dead stack frame or seeing an active race.
  void TearDown() override {
    game::PauseWindow::StatisticsSource = nullptr;
    game::PauseWindow::CareerSource = nullptr;
    game::PauseWindow::IsRaceActive = nullptr;
    game::PauseWindow::LeaveRace = nullptr;
    game::PauseWindow::RestartRace = nullptr;
    UiTestScene::TearDown();
  }

  // Shows the window, runs a few frames and hands back its root.
  engine::GameObject* Open(game::WindowType type) {
    windows->Show(type);
    Frames(0.1);
    // Another window may be on top, or none at all. Both give null, so the caller's ASSERT_NE
    // reports a window that did not come up instead of the test inspecting the wrong one.
    game::WindowSimple* current = windows->CurrentWindow();
    if (!current || current->Data.Type != type) return nullptr;
    return current->GetGameObject();
  }
  // For windows that take parameters. They come by value and are moved into Show, so a caller
  // passing a named object keeps its own copy and can open the window again with it, as the double
  // reward test does with its const offer.
  template <class TParameter>
  engine::GameObject* Open(game::WindowType type, TParameter parameters) {
    windows->Show(type, std::move(parameters));
    Frames(0.1);
    game::WindowSimple* current = windows->CurrentWindow();
    if (!current || current->Data.Type != type) return nullptr;
    return current->GetGameObject();
  }
  // The driving scene's first window, under every dialog of the drive.
  void OpenHud() { ASSERT_NE(Open(game::WindowType::Hud, game::HudParameters{}), nullptr); }
  // The pause over the HUD on a 16:9 screen, its panel at its tallest (statistics and career shown).
  engine::GameObject* OpenTallestPause() {
    // The screen size is set before any window opens, so both the HUD and the pause are built for
    // it. 1280 by 720 is exactly 16:9.
    engine::UiSystem::Get().SetScreen(1280, 720);
    // Both sources must be in place before the pause is opened below; with no sources the
    // statistics and career lines stay hidden and the panel would be shorter.
    game::PauseWindow::StatisticsSource = [](game::CarController*) {
      return std::optional<game::DriveStatisticsValues>({12500, 40, 0});
    };
    game::PauseWindow::CareerSource = [] { return std::optional<std::pair<int, int>>({3, 12}); };
    OpenHud();
    return Open(game::WindowType::Pause, game::PauseParameters{});
  }
  // False when no window is open at all, so it can be asked at any moment.
  bool CurrentIs(game::WindowType type) const {
    return windows->CurrentWindow() && windows->CurrentWindow()->Data.Type == type;
  }
  // Presses and releases the mouse over the middle of an element, as a player would.
  void ClickOn(engine::GameObject* object) {
    // A fatal assertion leaves only this helper, not the calling test. A wrong path therefore
    // gives a failure here, and the result of At can be passed in without checking it first.
    ASSERT_NE(object, nullptr);
    auto* rect = object->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    engine::UiSystem::Get().Layout();  // a window shown this frame is placed at the next layout
    Click(engine::UiSystem::Get().CentrePixel(*rect));
  }
  // Sends the Cancel key through the UI instead of calling the controller's Back, so the window's
  // own answer to the key is what gets tested: the lobby opens a dialog, the double reward counts
  // it as a No. The frame lets that answer take effect.
  void PressBack() {
    engine::UiSystem::Get().Key(engine::UiKey::Cancel);
    Frame();
  }
  // The path is relative to the root, with slashes between child names. The root itself must not
  // be null; a child that isn't found gives null.
  static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
    engine::Transform* found = root->GetTransform().Find(path);
    return found ? found->GetGameObject() : nullptr;
  }
  // An absent element and one without a text component both give a marker, so a comparison with
  // the expected text fails with a readable message instead of a crash.
  static std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* object = At(root, path);
    auto* text = object ? object->GetComponent<engine::UiText>() : nullptr;
    return text ? text->Text() : "<missing>";
  }

  // A member and not a local of each test, so it already exists when SetUp loads the content and
  // the windows root.
  testing_support::LogCapture log;
  // Borrowed from the controller's Instance() in SetUp; the fixture does not delete it.
  game::WindowsController* windows = nullptr;
};

TEST_F(WindowTemplatesTest, EachWindowOpensWithoutErrors) {
  // The windows are opened one after another without closing the earlier ones, so each must also
  // become the current window over those already open.
  for (game::WindowType type : {game::WindowType::Upgrade, game::WindowType::Options, game::WindowType::Multiplayer,
                                game::WindowType::Bank, game::WindowType::Offer, game::WindowType::News,
                                game::WindowType::Games}) {
    SCOPED_TRACE(engine::EnumToName(type));
    EXPECT_NE(Open(type), nullptr);
  }
  // One failure per line puts the text of each error in the test output, where a check for an
  // empty list would not show it as plainly.
  for (const std::string& line : log.errors) ADD_FAILURE() << line;
}

TEST_F(WindowTemplatesTest, BackInTheLobbyAsksBeforeLeavingTheGame) {
  ASSERT_NE(Open(game::WindowType::Lobby), nullptr);
  PressBack();
  ASSERT_TRUE(CurrentIs(game::WindowType::Modal));
  engine::GameObject* dialog = windows->CurrentWindow()->GetGameObject();
  // Pins down which button leaves: in this dialog Negative carries the exit label and Positive is
  // the one that stays. The clicks below rely on it.
  EXPECT_EQ(TextAt(dialog, "Panel/Buttons/Negative/Label"), game::LocalizationController::Get("ui.exit"));
  // "No" keeps playing; asked again, "Exit" ends the game.
  ClickOn(At(dialog, "Panel/Buttons/Positive"));
  EXPECT_TRUE(CurrentIs(game::WindowType::Lobby));
  EXPECT_FALSE(engine::Runtime::Get().QuitRequested());
  PressBack();
  ASSERT_TRUE(CurrentIs(game::WindowType::Modal));
  // The dialog is taken from the controller again, because the second press of Back opened it anew
  // and the earlier pointer belongs to the first showing.
  ClickOn(At(windows->CurrentWindow()->GetGameObject(), "Panel/Buttons/Negative"));
  EXPECT_TRUE(engine::Runtime::Get().QuitRequested());
}

TEST_F(WindowTemplatesTest, LobbyMarksALockedCarAndItsGarageWaitsUntilItIsOwned) {
  engine::GameObject* lobby = Open(game::WindowType::Lobby);
  ASSERT_NE(lobby, nullptr);
  // Looks the button up at each call, so every check reads its present state after the clicks in
  // between.
  auto garage = [&] { return At(lobby, "Menu/GarageButton")->GetComponent<engine::UiButton>(); };
  // Remembered to show that browsing is only a preview: stepping to a car the player does not own
  // must leave the profile's current car as it was, which is checked again after the click on
  // Next.
  const std::int32_t owned = game::UserData::Instance().CurrentCarId().Value();
  EXPECT_FALSE(At(lobby, "CarCard/Locked")->ActiveSelf());
  EXPECT_TRUE(garage()->IsInteractable());
  // Next until a car the new player does not have.
  ClickOn(At(lobby, "CarCard/Next"));
  ASSERT_NE(game::UserData::Instance().CurrentCarId().Value(), -1);
  EXPECT_TRUE(At(lobby, "CarCard/Locked")->ActiveSelf());
  EXPECT_EQ(TextAt(lobby, "CarCard/Locked/Label"), game::LocalizationController::Get("ui.locked"));
  EXPECT_TRUE(At(lobby, "BuyButton")->ActiveSelf());
  EXPECT_FALSE(garage()->IsInteractable());
  EXPECT_EQ(game::UserData::Instance().CurrentCarId().Value(), owned);
  // One step back undoes the one step forward, so the owned car is shown again and both the lock
  // and the garage button must follow.
  ClickOn(At(lobby, "CarCard/Prev"));
  EXPECT_FALSE(At(lobby, "CarCard/Locked")->ActiveSelf());
  EXPECT_TRUE(garage()->IsInteractable());
}

// Every control a mouse can click must also be reachable with the arrow keys or a
// gamepad's pad, going from one control to its neighbours.
TEST_F(WindowTemplatesTest, EveryControlOfTheMainWindowsCanBeReachedWithTheArrowKeys) {
  // Walks the neighbour links from one control until nothing new turns up. The insert reports
  // success only the first time a control is seen, so each is expanded once and the loop ends even
  // though links run in circles: if right of A is B and left of B is A, coming back to A adds
  // nothing.
  const auto reachedFrom = [](engine::Selectable* start) {
    std::set<engine::Selectable*> reached{start};
    std::vector<engine::Selectable*> open{start};
    while (!open.empty()) {
      engine::Selectable* at = open.back();
      open.pop_back();
      for (glm::vec2 direction : {glm::vec2(0, 1), glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0)})
        if (engine::Selectable* next = at->FindSelectable(direction); next && reached.insert(next).second)
          open.push_back(next);
    }
    return reached;
  };
  const auto check = [&](const char* name) {
    SCOPED_TRACE(name);
    engine::UiSystem::Get().Layout();
    const auto all = engine::Selectable::AllReachable();
    // Must stop here when nothing is reachable: the next line takes the last element, and back()
    // on an empty container is undefined.
    ASSERT_FALSE(all.empty());
    const auto reached = reachedFrom(all.back());
    // Reports each unreached control by name, so one run lists them all instead of stopping at the
    // first.
    for (engine::Selectable* control : all)
      EXPECT_TRUE(reached.contains(control)) << control->GetGameObject()->Name() << " cannot be reached";
  };
  ASSERT_NE(Open(game::WindowType::Lobby), nullptr);
  check("lobby");
  for (game::WindowType type : {game::WindowType::Multiplayer, game::WindowType::Upgrade, game::WindowType::Bank}) {
    ASSERT_NE(Open(type), nullptr);
    check(engine::EnumToName(type).data());
    // Closes the window before the next one opens, so each is checked directly over the lobby and
    // not over the window before it.
    windows->Back();
  }
  ASSERT_NE(Open(game::WindowType::Options, game::OptionsParameters(game::OptionsTabType::Game)), nullptr);
  check("options");
  windows->Back();
  OpenHud();
  ASSERT_NE(Open(game::WindowType::Pause, game::PauseParameters{}), nullptr);
  check("pause");
}

TEST_F(WindowTemplatesTest, UpgradeWindowFillsItsLinesForTheCurrentCar) {
  engine::GameObject* root = Open(game::WindowType::Upgrade);
  ASSERT_NE(root, nullptr);
  for (const char* line : {"Engine", "Transmission", "Suspension", "Tires"}) {
    SCOPED_TRACE(line);
    const std::string base = std::string("Panel/Upgrades/") + line;
    // A find result of 0 means the text starts with this, so the level must be 0 while the number
    // of levels is left to the catalog: both "0 / 3" and "0 / 5" would pass.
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
  // Only a lower bound, so adding or removing a key binding does not break the test as long as
  // more than ten rows are built.
  EXPECT_GT(At(root, "Panel/Sections/Game/Keys")->GetTransform().ChildCount(), 10u);
  EXPECT_NE(TextAt(root, "Panel/Version"), "");
  // The language buttons come when their section first opens.
  auto* options = dynamic_cast<game::OptionsWindow*>(windows->CurrentWindow());
  // The controller hands back the base window type, and the cast is null if another window is on
  // top; the assertion guards the call to OpenTab.
  ASSERT_NE(options, nullptr);
  options->OpenTab(game::OptionsTabType::Language);
  Frame();
  EXPECT_FALSE(At(root, "Panel/Sections/Game")->ActiveSelf());
  // Exact equality, so a language without a button and a button built twice would both fail.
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
  // Searches for the amount inside the text, so other characters may stand around it. The digits
  // themselves must be unbroken: to_string puts no separators between thousands.
  EXPECT_NE(cash.find(std::to_string(game::UserData::Instance().SoftAmount().Value())), std::string::npos) << cash;
  // The bank was opened without parameters, and then the soft currency is the marked one.
  EXPECT_TRUE(At(bank, "Panel/Soft/Mark")->ActiveSelf());
  EXPECT_FALSE(At(bank, "Panel/Hard/Mark")->ActiveSelf());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, OfferWindowShowsTheOfferedCarsCardAndSteps) {
  game::OfferParameters parameters;
  // Chooses the car the window starts on. The steps below go from 11 to 7 and back to 11, so two
  // presses of Next make a full round of the offered cars.
  parameters.CarId = 11;
  engine::GameObject* root = Open(game::WindowType::Offer, parameters);
  ASSERT_NE(root, nullptr);
  auto* offer = root->GetComponent<game::OfferWindow>();
  ASSERT_NE(offer->SelectedCar(), nullptr);
  EXPECT_EQ(offer->SelectedCar()->Id, 11);
  EXPECT_TRUE(At(root, "BuyButton")->ActiveSelf());
  EXPECT_NE(TextAt(root, "BuyButton/Label"), "");
  EXPECT_EQ(TextAt(root, "CarCard/Name"), "Aurex");
  EXPECT_EQ(TextAt(root, "CarCard/Class"), "Hypercar");
  // The card's arrows step through the offered cars only, wrapping round.
  ClickOn(At(root, "CarCard/Next"));
  EXPECT_EQ(offer->SelectedCar()->Id, 7);
  EXPECT_EQ(TextAt(root, "CarCard/Name"), "Harrow");
  ClickOn(At(root, "CarCard/Next"));
  EXPECT_EQ(offer->SelectedCar()->Id, 11);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, NewsAndGamesSayThereIsNothingYet) {
  engine::GameObject* news = Open(game::WindowType::News, game::NewsParameters{});
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(TextAt(news, "Panel/Text"), "There is no news yet.");
  EXPECT_FALSE(At(news, "Panel/Content")->ActiveSelf());
  ClickOn(At(news, "Panel/ContinueButton"));
  // News was the only window open, so closing it leaves none and the controller returns null.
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
  // A page holds four items, so six games make pages of 4 and 2. The second page starts at index 4
  // of the list, which was named "Game 5".
  ASSERT_EQ(games->Items().size(), 4u);
  EXPECT_FALSE(At(root, "Panel/Empty")->ActiveSelf());
  EXPECT_TRUE(At(root, "Panel/NextPage")->ActiveSelf());
  ClickOn(At(root, "Panel/NextPage"));
  // Fatal because the next line indexes the first item.
  ASSERT_EQ(games->Items().size(), 2u);
  EXPECT_EQ(TextAt(games->Items()[0]->GetGameObject(), "Title"), "Game 5");
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, DrivingDialogsOpenOverTheHudWithoutErrors) {
  OpenHud();
  const game::CommonReward cash{game::ItemType::Currency, 1, 500};
  game::RewardInteractionParameters prompt;
  prompt.HeaderText = "Cash";
  EXPECT_NE(Open(game::WindowType::Pause, game::PauseParameters{}), nullptr);
  windows->Back();
  EXPECT_NE(Open(game::WindowType::Finish), nullptr);
  // Finish is closed by naming its type, while the other dialogs here go with a plain Back. The
  // check for the HUD at the end shows that every dialog was really taken off.
  windows->Back(game::WindowType::Finish);
  // The callbacks can be null here because this test only opens the window and presses neither of
  // its buttons.
  EXPECT_NE(Open(game::WindowType::DoubleReward, game::DoubleRewardParameters(cash, nullptr, nullptr)), nullptr);
  windows->Back();
  EXPECT_NE(Open(game::WindowType::RewardInteraction, prompt), nullptr);
  windows->Back();
  EXPECT_NE(Open(game::WindowType::RaceRestart, game::RaceRestartParameters{}), nullptr);
  windows->Back();
  EXPECT_NE(Open(game::WindowType::Reward, game::RewardParameters({cash})), nullptr);
  windows->Back();
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));
  for (const std::string& line : log.errors) ADD_FAILURE() << line;
}

TEST_F(WindowTemplatesTest, PauseOffersTheGarageOutsideRacesAndTheRaceButtonsDuringOne) {
  OpenHud();
  engine::GameObject* pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ASSERT_NE(pause, nullptr);
  // The pause stops game time by setting the scale to 0. The windows must still answer clicks in
  // that state, as the rest of the test depends on it.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  for (const char* shown : {"ContinueButton", "RestartButton", "GarageButton", "SettingsButton", "QuitButton"})
    EXPECT_TRUE(At(pause, std::string("Panel/Buttons/") + shown)->ActiveSelf()) << shown;
  for (const char* hidden : {"LeaveRaceButton", "RestartRaceButton"})
    EXPECT_FALSE(At(pause, std::string("Panel/Buttons/") + hidden)->ActiveSelf()) << hidden;
  EXPECT_EQ(TextAt(pause, "Panel/Title"), "Pause");
  EXPECT_NE(At(pause, "Panel/Buttons/SettingsButton/Icon"), nullptr);
  // Quit asks first; No keeps the game, Exit quits.
  ClickOn(At(pause, "Panel/Buttons/QuitButton"));
  ASSERT_TRUE(CurrentIs(game::WindowType::Modal));
  EXPECT_EQ(TextAt(windows->CurrentWindow()->GetGameObject(), "Panel/Message"),
            game::LocalizationController::Get("ui.exitGame"));
  EXPECT_FALSE(engine::Runtime::Get().QuitRequested());
  // Back stands in for the No button here: it closes only the question and returns to the pause
  // beneath it.
  windows->Back();
  ASSERT_TRUE(CurrentIs(game::WindowType::Pause));
  // Continue goes back to the drive and game time runs again.
  ClickOn(At(pause, "Panel/Buttons/ContinueButton"));
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  int restarts = 0;
  // The pause was closed above and is opened again after the hooks are set, since the choice
  // between garage and race buttons is checked on a newly opened window.
  game::PauseWindow::IsRaceActive = [] { return true; };
  game::PauseWindow::RestartRace = [&] { ++restarts; };
  pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ASSERT_NE(pause, nullptr);
  for (const char* hidden : {"GarageButton", "SettingsButton"})
    EXPECT_FALSE(At(pause, std::string("Panel/Buttons/") + hidden)->ActiveSelf()) << hidden;
  for (const char* shown : {"ContinueButton", "LeaveRaceButton", "RestartRaceButton"})
    EXPECT_TRUE(At(pause, std::string("Panel/Buttons/") + shown)->ActiveSelf()) << shown;
  // Restarting must do three things at once: call the hook exactly once, close the pause and let
  // game time run again.
  ClickOn(At(pause, "Panel/Buttons/RestartRaceButton"));
  EXPECT_EQ(restarts, 1);
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));
  EXPECT_EQ(engine::Time::TimeScale(), 1);

  pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ClickOn(At(pause, "Panel/Buttons/QuitButton"));
  ASSERT_TRUE(CurrentIs(game::WindowType::Modal));
  // Negative is the exit button, as in the lobby's dialog. Leaving must work during a race too,
  // with the race hook still set.
  ClickOn(At(windows->CurrentWindow()->GetGameObject(), "Panel/Buttons/Negative"));
  EXPECT_TRUE(engine::Runtime::Get().QuitRequested());
  EXPECT_TRUE(log.errors.empty());
}

// The watch-an-ad buttons sit beside the pause panel, clear of its buttons, on a 16:9
// screen, with the panel at its tallest (statistics and career shown).
TEST_F(WindowTemplatesTest, PauseAdButtonsCoverNoPauseButton) {
  engine::GameObject* pause = OpenTallestPause();
  ASSERT_NE(pause, nullptr);
  engine::UiSystem::Get().Layout();
  auto rect = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->WorldRect(); };
  // The root of the pause window stands for the whole screen in this check.
  const engine::UiRect screen = rect(pause);
  int ads = 0;
  for (const char* name : {"SoftAdsButton", "HardAdsButton"}) {
    engine::GameObject* ad = At(pause, name);
    // A missing button is passed over here without a crash, but the count after the loop must be
    // 2, so it still fails the test.
    if (!ad) continue;
    ++ads;
    const engine::UiRect r = rect(ad);
    // The overlap with the screen equals the rectangle itself only when it lies wholly inside. A
    // button 100 wide sticking out by 10 would overlap by 90 and fail.
    EXPECT_EQ(r.Intersect(screen), r) << name << " leaves the screen";
    engine::GameObject* buttons = At(pause, "Panel/Buttons");
    for (std::size_t i = 0; i < buttons->GetTransform().ChildCount(); ++i) {
      engine::GameObject* button = buttons->GetTransform().GetChild(i)->GetGameObject();
      // A hidden button may share its place with something visible, so only active ones count.
      if (!button->ActiveSelf()) continue;
      EXPECT_TRUE(r.Intersect(rect(button)).Empty()) << name << " covers " << button->Name();
    }
  }
  EXPECT_EQ(ads, 2);
}

// The last race's replay can be watched from the pause at any time after the race (the
// finish banner that offers it stays only a second): beside the panel, on screen, clear
// of the panel's buttons and the ad buttons, and never during a race.
TEST_F(WindowTemplatesTest, PauseOffersTheLastRaceReplayOutsideRacesOnceThereIsOne) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder. It is cleared first because ids are reused and an old recording would break the check
  // that no replay is offered yet.
  const auto folder = std::filesystem::temp_directory_path() / ("streetline-pause-replay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  game::DriveRecorder::Folder = folder.string();
  std::vector<std::string> launched;
  // Stands in for starting a second copy of the game: it keeps the arguments for the checks below
  // and returns true, as if the launch had worked.
  engine::platform::SelfLauncher::SetLauncher([&](const std::vector<std::string>& arguments) {
    launched = arguments;
    return true;
  });
  engine::GameObject* pause = OpenTallestPause();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(At(pause, "ReplayButton")->ActiveSelf()) << "no race has been recorded yet";
  windows->Back();

  // The directory has to exist first, since an ofstream creates a file but not its folders. The
  // content is no real recording; the button needs only the file to appear.
  std::filesystem::create_directories(folder / "replays");
  std::ofstream(game::DriveRecorder::LastRacePath()) << "recorded";
  // Opened anew because the replay button's state is checked on a pause that came up after the
  // recording was written.
  pause = Open(game::WindowType::Pause, game::PauseParameters{});
  engine::GameObject* replay = At(pause, "ReplayButton");
  ASSERT_TRUE(replay->ActiveSelf());
  EXPECT_EQ(TextAt(pause, "ReplayButton/Label"), game::LocalizationController::Get("ui.race.watch_replay"));
  engine::UiSystem::Get().Layout();
  auto rect = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->WorldRect(); };
  const engine::UiRect r = rect(replay);
  EXPECT_EQ(r.Intersect(rect(pause)), r) << "the replay button leaves the screen";
  // Everything the replay button must stay clear of: the panel's buttons and whichever ad buttons
  // the window has. Hidden ones are skipped in the loop below.
  std::vector<engine::GameObject*> others;
  engine::GameObject* buttons = At(pause, "Panel/Buttons");
  for (std::size_t i = 0; i < buttons->GetTransform().ChildCount(); ++i)
    others.push_back(buttons->GetTransform().GetChild(i)->GetGameObject());
  for (const char* name : {"SoftAdsButton", "HardAdsButton"})
    if (engine::GameObject* ad = At(pause, name)) others.push_back(ad);
  for (engine::GameObject* other : others) {
    if (!other->ActiveSelf()) continue;
    EXPECT_TRUE(r.Intersect(rect(other)).Empty()) << "covers " << other->Name();
  }
  ClickOn(replay);
  // Fatal, because both arguments are indexed next; an empty list would mean that the click
  // launched nothing.
  ASSERT_GE(launched.size(), 2u);
  EXPECT_EQ(launched[0], "--replay");
  EXPECT_EQ(launched[1], game::DriveRecorder::LastRacePath());
  EXPECT_TRUE(CurrentIs(game::WindowType::Pause)) << "the game waits paused while the replay plays beside it";
  windows->Back();

  // The recording is still on disk, so the active race alone must be what hides the button.
  game::PauseWindow::IsRaceActive = [] { return true; };
  pause = Open(game::WindowType::Pause, game::PauseParameters{});
  EXPECT_FALSE(At(pause, "ReplayButton")->ActiveSelf()) << "not during a race";
  // The launcher is static and its lambda refers to a local of this test, so it is replaced by an
  // empty one before that local goes away.
  engine::platform::SelfLauncher::SetLauncher({});
  std::filesystem::remove_all(folder);
}

TEST_F(WindowTemplatesTest, PauseSettingsOpenTheGameOptionsWithGameTimeStillStopped) {
  OpenHud();
  engine::GameObject* pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ASSERT_NE(pause, nullptr);
  ClickOn(At(pause, "Panel/Buttons/SettingsButton"));
  ASSERT_TRUE(CurrentIs(game::WindowType::Options));
  EXPECT_EQ(dynamic_cast<game::OptionsWindow*>(windows->CurrentWindow())->Tab(), game::OptionsTabType::Game);
  // The options are a popup: the pause stays under them, so the car stands still.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  windows->Back();
  EXPECT_TRUE(CurrentIs(game::WindowType::Pause));
  // Checked again after closing the options: returning to the pause must not start game time,
  // which only leaving the pause may do.
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, PauseShowsTheDriveStatisticsAndCareerWhenTheyExist) {
  OpenHud();
  engine::GameObject* pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ASSERT_NE(pause, nullptr);
  // No source is set at this point, and each of these lines must then be hidden instead of showing
  // zeros.
  for (const char* line : {"Drive", "Drift", "Jump", "Progress", "ProgressBar"})
    EXPECT_FALSE(At(pause, std::string("Panel/") + line)->ActiveSelf()) << line;
  windows->Back();

  // The car passed in is not needed for fixed values. The three numbers are metres for drive,
  // drift and jump: 12500 / 1000 reads as 12.50 km, 40 as 0.04 and 0 as 0.00.
  game::PauseWindow::StatisticsSource = [](game::CarController*) {
    return std::optional<game::DriveStatisticsValues>({12500, 40, 0});
  };
  // Done and total: 3 of 12 is 0.25, shown as "Career 25%".
  game::PauseWindow::CareerSource = [] { return std::optional<std::pair<int, int>>({3, 12}); };
  pause = Open(game::WindowType::Pause, game::PauseParameters{});
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(TextAt(pause, "Panel/Drive"), "Distance: 12.50 km");
  EXPECT_EQ(TextAt(pause, "Panel/Drift"), "Drift: 0.04 km");
  EXPECT_EQ(TextAt(pause, "Panel/Jump"), "Jump: 0.00 km");
  EXPECT_EQ(TextAt(pause, "Panel/Progress"), "Career 25%");
  EXPECT_TRUE(At(pause, "Panel/ProgressBar")->ActiveSelf());
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, PauseDistancesReadInKilometresOrMiles) {
  using Lines = std::vector<std::string>;
  // The function is static and needs no open window. It returns the name, the number with two
  // decimals and the unit as separate strings.
  EXPECT_EQ(game::PauseWindow::DistanceArguments(game::UnitsSystem::Metric, 12500, "ui.distance"),
            (Lines{"Distance", "12.50", "km"}));
  // A mile is 1609.344 m, so 12500 / 1609.344 = 7.767, which rounds to 7.77.
  EXPECT_EQ(game::PauseWindow::DistanceArguments(game::UnitsSystem::Imperial, 12500, "ui.jump"), (Lines{"Jump", "7.77", "mi"}));
  EXPECT_EQ(game::PauseWindow::DistanceArguments(game::UnitsSystem::Metric, 0, "ui.drift"), (Lines{"Drift", "0.00", "km"}));
}

TEST_F(WindowTemplatesTest, DoubleRewardDoublesOnYesAndTakesTheSingleRewardOnNoOrBack) {
  OpenHud();
  int yes = 0, no = 0;
  // One offer serves all three openings, so the counters add up across them.
  const game::DoubleRewardParameters offer({game::ItemType::Currency, 1, 500}, [&] { ++yes; }, [&] { ++no; });
  engine::GameObject* window = Open(game::WindowType::DoubleReward, offer);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(TextAt(window, "Panel/Reward").find("500"), std::string::npos);
  EXPECT_NE(TextAt(window, "Panel/Buttons/Yes/Label").find("Double"), std::string::npos);
  PressBack();
  // Comparing both counters together also catches a callback that runs twice or a press that runs
  // both. Back alone gives (0, 1), then No gives (0, 2) and Yes gives (1, 2).
  EXPECT_EQ(std::pair(yes, no), std::pair(0, 1));
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));

  window = Open(game::WindowType::DoubleReward, offer);
  ClickOn(At(window, "Panel/Buttons/No"));
  EXPECT_EQ(std::pair(yes, no), std::pair(0, 2));
  window = Open(game::WindowType::DoubleReward, offer);
  ClickOn(At(window, "Panel/Buttons/Yes"));
  EXPECT_EQ(std::pair(yes, no), std::pair(1, 2));
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, PromptAndLostRaceDialogsCallBackOnlyFromTheirButtons) {
  OpenHud();
  int accepted = 0, restarted = 0, left = 0;
  game::RewardInteractionParameters prompt;
  prompt.HeaderText = "Cash";
  prompt.RewardText = "500";
  prompt.AcceptText = "Get";
  prompt.AcceptCallback = [&] { ++accepted; };
  engine::GameObject* window = Open(game::WindowType::RewardInteraction, prompt);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextAt(window, "Panel/Header"), "Cash");
  EXPECT_EQ(TextAt(window, "Panel/Accept/Label"), "Get");
  // Dismissing the prompt is not accepting it, so the count must still be 0 before the window is
  // opened again for the click.
  PressBack();
  EXPECT_EQ(accepted, 0);
  window = Open(game::WindowType::RewardInteraction, prompt);
  ClickOn(At(window, "Panel/Accept"));
  EXPECT_EQ(accepted, 1);

  game::RaceRestartParameters lost;
  lost.RestartCallback = [&] { ++restarted; };
  lost.LeaveCallback = [&] { ++left; };
  window = Open(game::WindowType::RaceRestart, lost);
  ASSERT_NE(window, nullptr);
  // Neither callback may run on Back. The final pair proves it: one Restart and one Leave click
  // give (1, 1), and a callback run by Back would make one of them 2.
  PressBack();
  window = Open(game::WindowType::RaceRestart, lost);
  ClickOn(At(window, "Panel/Buttons/Restart"));
  window = Open(game::WindowType::RaceRestart, lost);
  ClickOn(At(window, "Panel/Buttons/Leave"));
  EXPECT_EQ(std::pair(restarted, left), std::pair(1, 1));
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowTemplatesTest, RewardListShowsOneItemPerRewardEachTimeItOpens) {
  OpenHud();
  // Each reward is a type, an id and a count. Currency 1 is the cash and 2 the gold, which the
  // icon colours below tell apart.
  engine::GameObject* window = Open(game::WindowType::Reward, game::RewardParameters({{game::ItemType::Currency, 1, 500},
                                                                                       {game::ItemType::Currency, 2, 3}}));
  ASSERT_NE(window, nullptr);
  auto* list = dynamic_cast<game::RewardWindow*>(windows->CurrentWindow());
  ASSERT_NE(list, nullptr);
  // Fatal, because the checks below index both items.
  ASSERT_EQ(list->Items().size(), 2u);
  EXPECT_EQ(TextAt(list->Items()[0]->GetGameObject(), "Count"), "500");
  EXPECT_EQ(TextAt(list->Items()[1]->GetGameObject(), "Count"), "3");
  // The cash in the bank's teal, the gold in its gold.
  auto iconColor = [&](int i) { return At(list->Items()[i]->GetGameObject(), "Icon")->GetComponent<engine::UiImage>()->GetColor(); };
  EXPECT_NEAR(iconColor(0).g, 1.0f, 0.01f);
  EXPECT_NEAR(iconColor(0).r, 0.0f, 0.01f);
  // 0x8F is 143, so the expected blue is about 0.561. The tolerance of 0.01 is about two and a
  // half steps of an 8-bit channel, enough to take up rounding.
  EXPECT_NEAR(iconColor(1).b, 0x8F / 255.0f, 0.01f);
  ClickOn(At(window, "Panel/Continue"));
  EXPECT_TRUE(CurrentIs(game::WindowType::Hud));

  // The game's own path: the services installed at start open the window for the rewards helper.
  game::EconomyBindings::Install();
  game::RewardsHelper::ShowRewards({{game::ItemType::Currency, 1, 50}});
  // This window was not shown through Open, so the frames that let it come up are run here.
  Frames(0.1);
  ASSERT_TRUE(CurrentIs(game::WindowType::Reward));
  // The same window object serves the second opening, so the earlier pointer is used again. One
  // item, not three, shows that the two from the first opening were cleared.
  ASSERT_EQ(list->Items().size(), 1u);
  EXPECT_EQ(list->Items()[0]->Data.ItemsCount, 50);
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
