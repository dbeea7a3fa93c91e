#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/session/ApplicationController.hpp"
#include "game/ui/GlobalFader.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/ui/GlobalSceneLoading.hpp"
#include "game/ui/GlobalTimer.hpp"
#include "game/localization/LocalizationController.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

// Game time is stopped in all of these: the overlays run on real time.
class GlobalOverlaysTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Time::SetTimeScale(0);
  }
  // Seconds of real time until `done` holds, in 10 ms frames.
  template <class Done>
  double SecondsUntil(Done done, double limit = 20) {
    double t = 0;
    while (!done() && t < limit) Frame(0.01), t += 0.01;
    return t;
  }
};

TEST_F(GlobalOverlaysTest, ToastStaysForATimeThatGrowsWithItsLength) {
  auto* message = game::GlobalMessage::Instance();
  ASSERT_NE(message->Container(), nullptr);
  for (auto [length, display] : {std::pair{5, 1.0}, {30, 3.0}, {200, 5.0}}) {
    message->ShowForced(std::string(static_cast<std::size_t>(length), 'x'));
    // Each step of the show may end up to a frame late.
    EXPECT_NEAR(SecondsUntil([&] { return !message->IsShowing(); }), display + 0.6, 0.08) << length;
  }
  message->ShowForced("   ");
  EXPECT_FALSE(message->IsShowing());
}

TEST_F(GlobalOverlaysTest, QueuedToastsFollowInOrderAndAForcedOneCutsIn) {
  auto* message = game::GlobalMessage::Instance();
  std::vector<std::string> shown;
  auto record = [&] {
    if (message->IsShowing() && (shown.empty() || shown.back() != message->CurrentText())) shown.push_back(message->CurrentText());
  };
  message->ShowQueued("first");
  message->ShowQueued("second");
  message->ShowQueued("third");
  record();
  Frames(0.5, 0.01);
  message->ShowForced("urgent");
  record();
  for (int i = 0; i < 1500 && message->IsShowing(); ++i) Frame(0.01), record();
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "urgent", "second", "third"}));
  // Back off screen when done.
  EXPECT_EQ(message->Container()->AnchoredPosition(), glm::vec2(0, 200));
}

TEST_F(GlobalOverlaysTest, ToastComesToRestBelowTheTopBarsAndFollowsTheLanguage) {
  auto* message = game::GlobalMessage::Instance();
  message->ShowLocalized("ui.notEnough");
  message->ShowQueued("plain text");
  message->ShowLocalized("ui.exit", true);
  Frames(0.5, 0.01);
  // The lobby's and the full windows' top bars are 128 units high: the resting toast starts below them.
  EXPECT_LE(message->Container()->AnchoredPosition().y, -128);
  game::LocalizationController::Language().SetValue("Russian");
  std::vector<std::string> shown{message->CurrentText()};
  for (int i = 0; i < 2000 && message->IsShowing(); ++i) {
    Frame(0.01);
    if (message->IsShowing() && message->CurrentText() != shown.back()) shown.push_back(message->CurrentText());
  }
  game::LocalizationController::Language().SetValue("English");
  EXPECT_EQ(shown, (std::vector<std::string>{"Недостаточно денег", "plain text", "Выйти"}));
}

TEST_F(GlobalOverlaysTest, FadeCoversBlocksTapsAndCallsBackInRealTime) {
  engine::GameObject* canvas = engine::SceneFile::InstantiateText(R"({"name": "Under", "components": [{"type": "RectTransform"},
      {"type": "Canvas"}, {"type": "UiImage"}, {"type": "UiButton"}]})", engine::Runtime::Get().ActiveScene());
  int taps = 0;
  canvas->GetComponent<engine::UiButton>()->Clicked.Add([&] { ++taps; });
  auto* fader = game::GlobalFader::Instance();
  double fadedAt = -1, endedAt = -1, t = 0;
  fader->Fade(0.5f, [&] { fadedAt = t; }, [&] { endedAt = t; });
  Frame(0.01);
  Click({960, 540});
  EXPECT_EQ(taps, 0);
  while (endedAt < 0 && t < 5) Frame(0.01), t += 0.01;
  const double fade = fader->FadeSeconds();
  EXPECT_NEAR(fadedAt, fade, 0.03);
  EXPECT_NEAR(endedAt, 2 * fade + 0.5, 0.05);
  EXPECT_FALSE(fader->IsCovering());
  Click({960, 540});
  EXPECT_EQ(taps, 1);
}

TEST_F(GlobalOverlaysTest, SceneLoadKeepsTheLoadingScreenForTheWaitThenFadesIt) {
  engine::Runtime::Get().RegisterSceneBuilder("UiTestTarget", [](engine::Scene& scene) { scene.CreateObject("Marker"); });
  auto* loading = game::GlobalSceneLoading::Instance();
  loading->LoadScene("UiTestTarget", 2);
  EXPECT_TRUE(loading->IsLoading);
  EXPECT_TRUE(loading->IsScreenShown());
  const double ready = SecondsUntil([] { return engine::Runtime::Get().ActiveScene().Name() == "UiTestTarget"; });
  Frames(1.9, 0.01);
  EXPECT_TRUE(loading->IsScreenShown());
  const double hidden = SecondsUntil([&] { return !loading->IsScreenShown(); });
  EXPECT_NEAR(hidden, 0.1 + game::GlobalFader::Instance()->FadeSeconds(), 0.05);
  EXPECT_TRUE(loading->IsLoading);  // until the fade has uncovered the screen
  SecondsUntil([&] { return !loading->IsLoading; });
  EXPECT_FALSE(loading->IsLoading);
  EXPECT_LT(ready, 1.0);
}

TEST_F(GlobalOverlaysTest, TimerTicksAtOnceAndEveryFifthOfASecond) {
  auto* timer = game::GlobalTimer::Instance();
  int ticks = 1;  // the first one came with its creation
  auto subscription = timer->Tick.Subscribe([&] { ++ticks; });
  Frames(1.0, 0.01);
  EXPECT_NEAR(ticks, 6, 1);
}

}  // namespace
