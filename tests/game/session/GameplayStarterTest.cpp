/*
 * Checks when an interstitial is asked for around gameplay, and how a run moves between the lobby
 * and the gameplay scene. The first tests call the ad rules as plain functions of counts and
 * settings. The fixture then drives the singletons through EnterGameplay and LeaveGameplay over
 * two scenes built in code, stepping frames so that loads, loading screen and windows can proceed.
 * The profile lives in the fixture, so Relaunch can reset runtime and singletons and keep the
 * statistics.
 */
#include "game/flow/GameplayStarter.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/ads/AdsInterstitialSettings.hpp"
#include "game/session/ApplicationController.hpp"
#include "game/session/GameController.hpp"
#include "game/session/LobbySceneContext.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/screens/dialogs/PauseWindow.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/WindowsController.hpp"
#include "tests/support/LogCapture.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

using game::AdsInterstitialSettings;
using game::GameplayStarter;

AdsInterstitialSettings Settings(int enter, int leave, int appLogin) {
  AdsInterstitialSettings settings;
  settings.ShowAdsGameplayEnter = enter;
  settings.ShowAdsGameplayLeave = leave;
  settings.ShowAdsAppLogin = appLogin;
  return settings;
}

// The sign of the divisor makes no difference: -3 is due at 3 and 6 just as 3 is. A divisor of 0
// means no count is due, which switches that place off.
TEST(InterstitialRulesTest, EveryNthCountsFromOneAndZeroNeverComes) {
  struct Case {
    int n;
    std::vector<int> due;  // among counts 1..6
  };
  for (const Case& c : {Case{0, {}}, Case{1, {1, 2, 3, 4, 5, 6}}, Case{-1, {1, 2, 3, 4, 5, 6}}, Case{2, {2, 4, 6}},
                        Case{3, {3, 6}}, Case{-3, {3, 6}}}) {
    std::vector<int> due;
    for (int count = 1; count <= 6; ++count)
      if (AdsInterstitialSettings::IsEveryNth(count, c.n)) due.push_back(count);
    EXPECT_EQ(due, c.due) << "divisor " << c.n;
  }
}

// ShowAdsAppLogin is an inclusive limit on launches. At launches 1 and 3 the enter divisor of 2
// decides, so entries 2, 4 and 6 ask; from launch 4 the divisor no longer matters and entry 1 asks
// too.
TEST(InterstitialRulesTest, BeforeGameplayEveryOtherEntryInTheFirstRunsThenEveryEntry) {
  const AdsInterstitialSettings settings = Settings(2, 0, 3);
  struct Case {
    int appLogin;
    std::vector<int> asked;  // among entries 1..6
  };
  for (const Case& c : {Case{1, {2, 4, 6}}, Case{3, {2, 4, 6}}, Case{4, {1, 2, 3, 4, 5, 6}}, Case{9, {1, 2, 3, 4, 5, 6}}}) {
    std::vector<int> asked;
    for (int entry = 1; entry <= 6; ++entry)
      if (GameplayStarter::WantsAdBeforeGameplay(c.appLogin, entry, settings)) asked.push_back(entry);
    EXPECT_EQ(asked, c.asked) << "launch " << c.appLogin;
  }
  // A divisor of 0 never asks on its own; the launch count still does.
  EXPECT_FALSE(GameplayStarter::WantsAdBeforeGameplay(2, 4, Settings(0, 0, 3)));
  EXPECT_TRUE(GameplayStarter::WantsAdBeforeGameplay(5, 4, Settings(0, 0, 3)));
  EXPECT_TRUE(GameplayStarter::WantsAdBeforeGameplay(1, 1, Settings(-1, 0, 3)));
}

// There is no launch count here, so early runs get no special treatment. An enter divisor of 1
// changes nothing while the leave divisor is 0; a leave divisor of 3 asks at entries 3 and 6.
TEST(InterstitialRulesTest, AfterGameplayFollowsItsOwnDivisorOnly) {
  for (int entry = 1; entry <= 6; ++entry) {
    EXPECT_FALSE(GameplayStarter::WantsAdAfterGameplay(entry, Settings(1, 0, 0))) << entry;
    EXPECT_TRUE(GameplayStarter::WantsAdAfterGameplay(entry, Settings(0, 1, 0))) << entry;
    EXPECT_EQ(GameplayStarter::WantsAdAfterGameplay(entry, Settings(0, 3, 0)), entry % 3 == 0) << entry;
  }
}

// Gameplay and lobby scenes of their own, the overlays of the game and a profile in memory.
class SceneFlowTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Runtime::Get().SetHeadless(true);
    _store.OpenInMemory();
    _handler = std::make_shared<game::PreferencesDataHandler>(_store);
    game::UserStatistics::Instance().Init(_handler);
    RegisterScenes();
  }
  void RegisterScenes() {
    auto& runtime = engine::Runtime::Get();
    runtime.RegisterSceneBuilder("Gameplay", [](engine::Scene& scene) {
      engine::Resources::Instantiate("windows/GameplayUi", scene);
    });
    runtime.RegisterSceneBuilder("Lobby", [](engine::Scene& scene) {
      engine::Resources::Instantiate("windows/WindowsRoot", scene);
      scene.CreateObject("LobbyContext")->AddComponent<game::LobbySceneContext>();
    });
  }
  const std::string& Active() { return engine::Runtime::Get().ActiveScene().Name(); }
  bool Loading() { return game::GlobalSceneLoading::Instance()->IsLoading; }
  static std::shared_ptr<game::RuntimeGameplayParameters> FreeMode() {
    return std::make_shared<game::RuntimeGameplayParameters>(false, false);
  }
  game::UserStatistics& Statistics() { return game::UserStatistics::Instance(); }
  // The profile as the next launch of the game finds it.
  void Relaunch() {
    // _store and _handler survive the resets, so the new run reads what the earlier one saved.
    // Init and the scene builders come after the resets because they belong to the new run.
    game::SingletonRegistry::ResetAll();
    engine::Runtime::Reset();
    engine::Runtime::Get().SetHeadless(true);
    game::UserStatistics::Instance().Init(_handler);
    RegisterScenes();
  }

  engine::PreferenceStore _store;
  std::shared_ptr<game::IPersistentDataHandler> _handler;
};

// The second call is refused while the first is still under way. It logs its entry line before it
// meets the guard, hence 2 entry lines against 1 refusal. Had it raised the enter count, it would
// have shifted the interstitial rules, which go by entries.
TEST_F(SceneFlowTest, PlayTwiceLoadsOnceAndEntersBehindTheLoadingScreen) {
  testing_support::LogCapture log;
  auto& starter = GameplayStarter::Instance();
  starter.EnterGameplay("Gameplay", FreeMode());
  starter.EnterGameplay("Gameplay", FreeMode());
  EXPECT_EQ(log.Count("[GameplayStarter::EnterGameplay] Enter gameplay"), 2u);
  EXPECT_EQ(log.Count("[GameplayStarter::EnterGameplay] Prevented multiple scene loading"), 1u);
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(Statistics().GameplayEnterCount().Value(), 1);
  EXPECT_TRUE(GameplayStarter::InBattle);
  EXPECT_FALSE(starter.Parameters->TrafficEnabled());
  EXPECT_TRUE(Loading());
  Frames(0.5);
  EXPECT_EQ(Active(), "Gameplay");
  EXPECT_EQ(log.Count("[SceneLoader::LoadSceneAsync] Load scene 'Gameplay'"), 1u);
  // The loading screen stays 2 s after the scene is there, then the fade takes it away.
  EXPECT_TRUE(Loading());
  // About 1.7 s have passed since Play after this, less than the 2 s hold; the next 2 s make it
  // about 3.7 s, past hold and fade. Other tests here therefore wait 4 s after entering.
  Frames(1.2);
  EXPECT_TRUE(Loading());
  Frames(2.0);
  EXPECT_FALSE(Loading());
}

TEST_F(SceneFlowTest, InterstitialsAreAskedForAtTheirPlacesByTheSettings) {
  auto& settings = *AdsInterstitialSettings::Instance();
  settings.ShowAdsGameplayEnter = 2;
  settings.ShowAdsGameplayLeave = 0;
  settings.ShowAdsAppLogin = 3;
  Statistics().AppLoginCount().SetValue(1);
  testing_support::LogCapture log;
  auto& starter = GameplayStarter::Instance();
  // The enter divisor 2 asks at entries 2 and 4 and the leave divisor 0 adds nothing, which makes
  // 2 requests. The first return to the lobby counts a login, but 1 becomes 2, still within the
  // limit of 3.
  for (int entry = 1; entry <= 4; ++entry) {
    starter.EnterGameplay("Gameplay", FreeMode());
    Frames(4);
    starter.LeaveGameplay();
    Frames(2);
  }
  // No ad network in this test: each request that is made finds no ready adapter.
  EXPECT_EQ(log.Count("[AdvertisingViewer::ShowInterstitial] Ready adapter not found"), 2u);
  // From the fourth launch on every entry asks.
  Statistics().AppLoginCount().SetValue(4);
  // This is entry 5, which the divisor 2 would pass over; launch 4 is above the limit of 3 and
  // makes it ask. The request is made within the call, so no frame has to run before the check.
  starter.EnterGameplay("Gameplay", FreeMode());
  EXPECT_EQ(log.Count("[AdvertisingViewer::ShowInterstitial] Ready adapter not found"), 3u);
}

TEST_F(SceneFlowTest, LeavingStartsTimeAgainRaisesGameExitAndLoadsTheLobby) {
  auto& starter = GameplayStarter::Instance();
  starter.EnterGameplay("Gameplay", FreeMode());
  Frames(4);
  ASSERT_EQ(Active(), "Gameplay");
  auto* windows = game::WindowsController::Instance();
  ASSERT_NE(windows, nullptr);
  // Escape with no window open brings the pause up, and game time stops with it.
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  Frame();
  ASSERT_NE(windows->CurrentWindow(), nullptr);
  EXPECT_EQ(windows->CurrentWindow()->Data.Type, game::WindowType::Pause);
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // It shows the drive of the player's car.
  auto* pause = dynamic_cast<game::PauseWindow*>(windows->CurrentWindow());
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(game::GameController::Instance(), nullptr);
  EXPECT_NE(pause->Parameters.Car(), nullptr);
  EXPECT_EQ(pause->Parameters.Car(), game::GameController::Instance()->CarController);
  // Escape again resumes (back to the HUD); the same key does not open it once more.
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  Frame();
  const auto* current = windows->CurrentWindow();
  EXPECT_TRUE(!current || current->Data.Type == game::WindowType::Hud);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  // Pausing again puts the time scale back to 0. Without this the later check for 1 would pass
  // even if LeaveGameplay left time alone.
  engine::UiSystem::Get().Key(engine::UiKey::Cancel);
  Frame();
  ASSERT_EQ(engine::Time::TimeScale(), 0);

  int exits = 0;
  auto exit = game::GameplayStarter::Instance().onGameExit.Subscribe([&] { ++exits; });
  starter.LeaveGameplay();
  // No frame has run yet: the call itself clears the battle state, raises the event once and
  // restarts time. Only the lobby load needs the frames that follow.
  EXPECT_FALSE(starter.InProcess());
  EXPECT_FALSE(GameplayStarter::InBattle);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  Frames(2);
  EXPECT_EQ(Active(), "Lobby");
  EXPECT_FALSE(Loading());
  ASSERT_NE(game::WindowsController::Instance()->CurrentWindow(), nullptr);
  EXPECT_EQ(game::WindowsController::Instance()->CurrentWindow()->Data.Type, game::WindowType::Lobby);
}

TEST_F(SceneFlowTest, LosingFocusOrMinimisingDuringGameplayOpensThePauseWithTheCar) {
  // The controller lives in the persistent scene because the active one is replaced when Gameplay
  // loads, and the pointer is used after that.
  engine::GameObject* platform = engine::Runtime::Get().PersistentScene().CreateObject("Application");
  auto* application = platform->AddComponent<game::ApplicationController>();
  GameplayStarter::Instance().EnterGameplay("Gameplay", FreeMode());
  // ApplicationController raises no pause or focus event while GlobalSceneLoading is loading, so
  // the loading screen has to be gone before a lost focus can open the window.
  Frames(4);
  ASSERT_EQ(Active(), "Gameplay");
  auto* windows = game::WindowsController::Instance();
  ASSERT_NE(windows, nullptr);
  const auto pauses = [windows] {
    auto* pause = dynamic_cast<game::PauseWindow*>(windows->CurrentWindow());
    return pause && pause->Parameters.Car() == game::GameController::Instance()->CarController;
  };
  application->OnApplicationFocus(false);
  Frame();
  ASSERT_TRUE(pauses());
  EXPECT_EQ(engine::Time::TimeScale(), 0);
  // Coming back and minimising leaves the one pause open; resuming is the player's choice.
  application->OnApplicationFocus(true);
  application->OnApplicationPause(true);
  Frame();
  EXPECT_TRUE(pauses());
  // One Back has to reach the HUD or no window. Had the minimise event stacked a second pause,
  // Back would uncover the first and the check below would fail.
  windows->Back();
  const auto* current = windows->CurrentWindow();
  EXPECT_TRUE(!current || current->Data.Type == game::WindowType::Hud);
  application->OnApplicationPause(false);
  application->OnApplicationPause(true);
  Frame();
  EXPECT_TRUE(pauses());
}

// The login count goes from 0 to 1, stays there on the return from gameplay, and reaches 2 only
// after Relaunch. FirstLoginTime holds MinValue until it is set and then keeps its first value.
TEST_F(SceneFlowTest, OnlyTheFirstLobbyEntryOfARunCountsALoginAndTheFirstEverSetsTheTime) {
  EXPECT_EQ(Statistics().FirstLoginTime().Value(), game::DateTime::MinValue());
  engine::Runtime::Get().LoadScene("Lobby");
  Frames(0.1);
  EXPECT_EQ(Statistics().AppLoginCount().Value(), 1);
  const game::DateTime first = Statistics().FirstLoginTime().Value();
  EXPECT_NE(first, game::DateTime::MinValue());
  // Back from gameplay in the same run.
  GameplayStarter::Instance().EnterGameplay("Gameplay", FreeMode());
  Frames(4);
  GameplayStarter::Instance().LeaveGameplay();
  Frames(2);
  ASSERT_EQ(Active(), "Lobby");
  EXPECT_EQ(Statistics().AppLoginCount().Value(), 1);

  Relaunch();
  engine::Runtime::Get().LoadScene("Lobby");
  Frames(0.1);
  EXPECT_EQ(Statistics().AppLoginCount().Value(), 2);
  EXPECT_EQ(Statistics().FirstLoginTime().Value(), first);
}

}  // namespace

namespace {

// A normal entry marks the battle and the loading at once, before the scene is there, so a failed
// load has to undo both. State left over would make the next Play look like a second load and be
// refused.
TEST_F(SceneFlowTest, ASceneThatDoesNotLoadLeavesThePlayerFreeToPlayAgain) {
  testing_support::LogCapture log;
  auto& starter = GameplayStarter::Instance();
  engine::Runtime::Get().LoadScene("Lobby");
  Frames(0.1);
  starter.EnterGameplay("NoSuchScene", FreeMode());
  Frames(0.5);
  EXPECT_EQ(Active(), "Lobby");
  EXPECT_TRUE(log.Has("[GameplayStarter::EnterGameplay] Scene 'NoSuchScene' did not load"));
  EXPECT_FALSE(starter.InProcess());
  EXPECT_FALSE(GameplayStarter::InBattle);
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(game::GlobalSceneLoading::Instance()->IsScreenShown());
  // The next Play goes through.
  starter.EnterGameplay("Gameplay", FreeMode());
  Frames(0.5);
  EXPECT_EQ(Active(), "Gameplay");
  EXPECT_EQ(log.Count("Prevented multiple scene loading"), 0u);
}

}  // namespace
