/*
 * Injects keys, mouse moves and touches and checks what the driving controls, key binds and
 * rotation controllers make of them. The fixture installs its own Input as the current one and
 * enables the InputHelper gate. A test plays a frame by calling Frame, injecting events and then
 * calling Poll or Tick, in that order.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/input/Input.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/input/IDriveControls.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/KeyboardDriveControls.hpp"
#include "game/vehicle/input/RotationController.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

class DriverInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Input::SetCurrent(&input);
    game::InputHelper::Instance().Enable();
  }
  void TearDown() override {
    // The current input points at a member of the fixture, so it is unset before that member is
    // destroyed. Resetting the singletons keeps a gate disabled by one test from reaching the
    // next.
    engine::Input::SetCurrent(nullptr);
    game::SingletonRegistry::ResetAll();
  }
  // Starts a new input frame: a key still down then counts as held and no longer as a fresh press.
  void Frame() { input.BeginFrame(); }
  engine::Input input;
};

TEST_F(DriverInputTest, KeysPressThePedalsAndBothTogetherCancel) {
  game::KeyboardDriveControls controls;
  const struct {
    std::vector<const char*> keys;
    float vertical, horizontal;
  } cases[] = {
      {{"W"}, 1, 0}, {{"S"}, -1, 0}, {{"W", "S"}, 0, 0}, {{"A"}, 0, -1}, {{"D", "Up"}, 1, 1}, {{"A", "D"}, 0, 0},
  };
  for (const auto& c : cases) {
    Frame();
    // Keys stay down across frames, so all are released first. Otherwise W from the first case
    // would still be held in the second and cancel S.
    for (const char* k : {"W", "S", "A", "D", "Up"}) input.InjectKey(k, false);
    for (const char* k : c.keys) input.InjectKey(k, true);
    controls.Poll();
    EXPECT_EQ(controls.VerticalAxis(), c.vertical) << c.keys.front();
    EXPECT_EQ(controls.HorizontalAxis(), c.horizontal) << c.keys.front();
  }
}

TEST_F(DriverInputTest, TheNitroKeyTogglesAndSwitchesRaiseOnlyOnChange) {
  game::KeyboardDriveControls controls;
  std::vector<bool> esp;
  // Expected events: the first InitSwitches raises true, the second nothing, and the Y press flips
  // the switch to false.
  controls.EspSwitched.Add([&](bool on) { esp.push_back(on); });
  controls.InitSwitches();
  controls.InitSwitches();  // already on: nothing raised
  Frame();
  input.InjectKey("Left Shift", true);
  input.InjectKey("Y", true);
  controls.Poll();
  EXPECT_TRUE(controls.NitroActive());
  Frame();
  controls.Poll();  // still held: no new press
  EXPECT_TRUE(controls.NitroActive());
  EXPECT_EQ(esp, (std::vector<bool>{true, false}));
}

TEST_F(DriverInputTest, AnInactiveGateReadsNothing) {
  input.InjectKey("W", true);
  EXPECT_TRUE(game::InputBindHelper::GetBind(game::BindCode::Acceleration));
  // W is still held down here; the closed gate alone makes the bind read as not pressed.
  game::InputHelper::Instance().Disable();
  EXPECT_FALSE(game::InputBindHelper::GetBind(game::BindCode::Acceleration));
  EXPECT_EQ(game::InputHelper::Instance().GetAxis("Mouse X"), 0);
}

TEST_F(DriverInputTest, UnknownBindsFallBackToNoneWithOneError) {
  testing_support::LogCapture log;
  EXPECT_EQ(game::InputBindHelper::GetLiteral(game::BindCode::Nitro), "Shift");
  // 99 matches no bind, so the lookup yields "None" and logs the number once.
  EXPECT_EQ(game::InputBindHelper::GetLiteral(static_cast<game::BindCode>(99)), "None");
  EXPECT_EQ(log.Count("[InputBindHelper::TryGetBind] Bind '99' not defined!"), 1u);
}

TEST_F(DriverInputTest, MouseOrbitDeltaScalesWithSensitivity) {
  game::DesktopRotationController rotation;
  Frame();
  input.InjectMouseButton(engine::MouseButton::Left, true);
  input.InjectMouseMove({110, 100}, {10, 0});  // 10 pixels = 1 unit of "Mouse X"
  rotation.Tick(1.0f);
  EXPECT_TRUE(rotation.IsRotatingNow());
  EXPECT_FLOAT_EQ(rotation.Delta().x, 10.0f);
  game::RotationController::IsOverUi = [](glm::vec2) { return true; };
  rotation.Tick(1.0f);
  EXPECT_FALSE(rotation.IsRotatingNow());
  // The hook is static and outlives the controller, so it is cleared for the tests that follow.
  game::RotationController::IsOverUi = nullptr;
}

TEST_F(DriverInputTest, ATouchThatBeginsOnTheUiNeverOrbits) {
  game::MobileRotationController rotation;
  game::RotationController::IsOverUi = [](glm::vec2 p) { return p.x < 100; };
  Frame();
  input.InjectTouch(1, engine::TouchPhase::Began, {50, 50});
  rotation.Tick(1.0f);
  EXPECT_FALSE(rotation.IsRotatingNow());
  Frame();
  // Finger 1 is now over free space, but it began at x = 50, inside the UI area below 100, and
  // stays ignored for the whole touch.
  input.InjectTouch(1, engine::TouchPhase::Moved, {300, 50});
  input.InjectTouch(2, engine::TouchPhase::Began, {400, 300});  // a second finger on free space
  rotation.Tick(1.0f);
  EXPECT_TRUE(rotation.IsRotatingNow());
  Frame();
  input.InjectTouch(2, engine::TouchPhase::Moved, {500, 300});
  rotation.Tick(1.0f);
  EXPECT_FLOAT_EQ(rotation.Delta().x, 50.0f);  // 100 pixels × 0.5
  game::RotationController::IsOverUi = nullptr;
}

}  // namespace
