/*
 * Checks rebinding of gamepad buttons and the options that shape driving input, from the options
 * rows down to what the car reads. A headless Input plays the pad, PadBindOverrides keeps and
 * stores the choices, and InputHelper and PadDriveAxes show their effect. After every registry
 * reset InputHelper is enabled first and PadBindOverrides initialised second, because Init puts
 * the stored choices into the helper's bindings.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiText.hpp"
#include "game/screens/options/DriveInputOptions.hpp"
#include "game/screens/options/KeyBindingsPanel.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/PadBindOverrides.hpp"
#include "game/vehicle/input/PadDriveAxes.hpp"
#include "tests/game/screens/ScreensFixture.hpp"

namespace {

using engine::GamepadButton;
using game::PadBindOverrides;

class PadRebindingTest : public test_screens::ScreensFixture {
 protected:
  // Injected buttons and axes must carry the id the pad was connected with, or they would belong
  // to another pad.
  static constexpr std::int32_t kPad = 3;
  void SetUp() override {
    ScreensFixture::SetUp();
    // Input keeps a plain pointer to a member of this fixture, so TearDown has to clear it before
    // the fixture is destroyed.
    engine::Input::SetCurrent(&_input);
    game::InputHelper::Instance().Enable();
    _input.Pads().InjectConnected(kPad);
    PadBindOverrides::Instance().Init(_handler);
  }
  void TearDown() override {
    engine::Input::SetCurrent(nullptr);
    ScreensFixture::TearDown();
  }
  // One frame with `button` held down from this frame on.
  void Press(GamepadButton button) {
    // A new frame begins before the change, so GetButtonDown can tell a fresh press from a button
    // that was already down.
    _input.BeginFrame();
    _input.Pads().InjectButton(kPad, button, true);
  }
  void Release(GamepadButton button) {
    _input.BeginFrame();
    _input.Pads().InjectButton(kPad, button, false);
  }
  // Looked up on every call, because a registry reset replaces the instance.
  PadBindOverrides& Binds() { return PadBindOverrides::Instance(); }
  engine::Input _input{engine::InputMode::Headless};
};

TEST_F(PadRebindingTest, AChosenButtonDrivesTheActionIsStoredAndSwapsWithItsHolder) {
  EXPECT_EQ(Binds().ButtonFor("HandBrake"), GamepadButton::A);
  EXPECT_EQ(Binds().ButtonFor("Nitro"), GamepadButton::X);
  // X belongs to the nitro at this point, so the call has to swap: the handbrake gets X and the
  // nitro gets A.
  ASSERT_TRUE(Binds().Rebind("HandBrake", GamepadButton::X));
  EXPECT_EQ(Binds().ButtonFor("HandBrake"), GamepadButton::X);
  EXPECT_EQ(Binds().ButtonFor("Nitro"), GamepadButton::A) << "the holder takes the old button";
  EXPECT_EQ(Binds().LabelFor("Nitro"), "A");
  // What the car reads follows the choice, and the old button no longer does it.
  Press(GamepadButton::X);
  EXPECT_TRUE(game::InputHelper::Instance().GetButton("HandBrake"));
  EXPECT_FALSE(game::InputHelper::Instance().GetButton("Nitro"));
  // X is let go first, so that the checks on A are not answered by a button still held.
  Release(GamepadButton::X);
  Press(GamepadButton::A);
  EXPECT_FALSE(game::InputHelper::Instance().GetButton("HandBrake"));
  // A went down in this very frame, so the stricter check for a new press must succeed as well.
  EXPECT_TRUE(game::InputHelper::Instance().GetButtonDown("Nitro"));
  // The button's number is stored plus one, which keeps 0 free to mean that nothing was stored.
  EXPECT_EQ(_store.GetInt("pad_binds_0", 0), static_cast<int>(GamepadButton::X) + 1);

  // After a restart the choice is read back and put into the bindings again.
  game::SingletonRegistry::ResetAll();
  game::InputHelper::Instance().Enable();
  PadBindOverrides::Instance().Init(_handler);
  EXPECT_EQ(PadBindOverrides::Instance().ButtonFor("HandBrake"), GamepadButton::X);
  EXPECT_TRUE(game::InputHelper::Instance().GetButton("Nitro")) << "A is still held and is the nitro's now";
  PadBindOverrides::Instance().ResetAll();
  EXPECT_EQ(PadBindOverrides::Instance().ButtonFor("HandBrake"), GamepadButton::A);
  // The same held button changes its action once the defaults return, without a new press.
  EXPECT_TRUE(game::InputHelper::Instance().GetButton("HandBrake"));
}

TEST_F(PadRebindingTest, StartGuideAndUnknownActionsAreRefused) {
  // Start and Guide are refused as buttons, while Pause and Accelerate are refused as actions even
  // though B itself is a valid choice.
  EXPECT_FALSE(Binds().Rebind("HandBrake", GamepadButton::Start));
  EXPECT_FALSE(Binds().Rebind("HandBrake", GamepadButton::Guide));
  EXPECT_FALSE(Binds().Rebind("Pause", GamepadButton::B));
  EXPECT_FALSE(Binds().Rebind("Accelerate", GamepadButton::B));
  EXPECT_EQ(Binds().ButtonFor("HandBrake"), GamepadButton::A);
  // A hand-edited value no pad has reads as the file's button.
  _store.SetInt("pad_binds_0", 999);
  game::SingletonRegistry::ResetAll();
  game::InputHelper::Instance().Enable();
  PadBindOverrides::Instance().Init(_handler);
  EXPECT_EQ(PadBindOverrides::Instance().ButtonFor("HandBrake"), GamepadButton::A);
}

TEST_F(PadRebindingTest, TheOptionsListenForAPadButtonBesideTheKey) {
  engine::GameObject* root = Build(R"({"name": "Keys", "components": [{"type": "RectTransform"}, {"type": "KeyBindingsPanel"}]})");
  engine::Runtime::Get().Frame(1.0 / 60);  // Start builds the rows
  auto* panel = root->GetComponent<game::KeyBindingsPanel>();
  // Finds the row again on each call, so the label is current even if the rows changed. A row
  // without a pad part returns a fixed word instead of being dereferenced as null.
  const auto padLabel = [root](std::size_t row) {
    engine::Transform* pad = root->GetTransform().Children()[row]->Find("Pad/Label");
    return pad ? pad->GetGameObject()->GetComponent<engine::UiText>()->Text() : std::string("(none)");
  };
  // Rows follow the rebindable keys: the handbrake is the fifth, the pedals have no pad button.
  EXPECT_EQ(padLabel(0), "(none)");
  EXPECT_EQ(padLabel(4), "A");
  EXPECT_EQ(padLabel(root->GetTransform().Children().size() - 1), "RB") << "the camera's row";
  panel->ListenPad("HandBrake");
  // The row shows dots for as long as it waits for a button.
  EXPECT_EQ(padLabel(4), "...");
  // Start cancels, as Escape does for keys.
  Press(GamepadButton::Start);
  // Press changes only the input state; the panel notices it when the runtime runs its next frame.
  engine::Runtime::Get().Frame(1.0 / 60);
  EXPECT_TRUE(panel->ListeningPad().empty());
  EXPECT_EQ(padLabel(4), "A");
  panel->ListenPad("HandBrake");
  Press(GamepadButton::LeftShoulder);
  engine::Runtime::Get().Frame(1.0 / 60);
  EXPECT_EQ(padLabel(4), "LB");
  // The label alone could be a display change, so the binding behind it is checked too.
  EXPECT_EQ(Binds().ButtonFor("HandBrake"), GamepadButton::LeftShoulder);
}

TEST_F(PadRebindingTest, TheDriveInputRowsStepTheStoredOptionsTheCarReads) {
  using Setting = game::DriveInputOptions::Setting;
  engine::GameObject* root = Build(R"({"name": "Keys", "components": [{"type": "RectTransform"}, {"type": "DriveInputOptions"}]})");
  engine::Runtime::Get().Frame(1.0 / 60);
  auto* rows = root->GetComponent<game::DriveInputOptions>();
  EXPECT_EQ(rows->Shown(Setting::KeyboardSteeringTime), "0.10 s") << "the default keeps today's keys";
  EXPECT_EQ(rows->Shown(Setting::Deadzone), "15 %");
  EXPECT_EQ(rows->Shown(Setting::ResponseCurve), "1.00");
  struct Case {
    Setting setting;
    int steps;
    float stored;
    const char* shown;
  };
  // Two steps take the steering time from 0.10 s to 0.20 s, so one step is 0.05 s. Five steps down
  // from 15 % must end at 0 % and never below, and nine steps up the curve must end at 3.00.
  for (const Case& c : {Case{Setting::KeyboardSteeringTime, 2, 0.2f, "0.20 s"}, Case{Setting::Deadzone, -5, 0.0f, "0 %"},
                        Case{Setting::ResponseCurve, 9, 3.0f, "3.00"}}) {
    // Steps one at a time, with the sign of `steps` giving the direction, as repeated presses
    // would.
    for (int i = 0; i < std::abs(c.steps); ++i) rows->Step(c.setting, c.steps > 0 ? 1 : -1);
    EXPECT_EQ(rows->Shown(c.setting), c.shown);
  }
  game::UserOptions& options = game::UserOptions::Instance();
  EXPECT_FLOAT_EQ(options.KeyboardSteeringTime().Value(), 0.2f);
  EXPECT_FLOAT_EQ(options.PadDeadzone().Value(), 0.0f);
  EXPECT_FLOAT_EQ(options.PadResponseCurve().Value(), 3.0f) << "kept at the last choice";
  // Read through the class the car uses, which shows that the stored option reaches driving and
  // not just the row.
  EXPECT_FLOAT_EQ(game::PadDriveAxes::KeyboardSteeringTime(), 0.2f);
  // The pad's axes take the new deadzone and curve on the next read: half a trigger, cubed.
  _input.Pads().InjectAxis(kPad, engine::GamepadAxis::TriggerRight, 0.5f);
  // With the deadzone at 0 the half-pressed trigger goes into the curve unchanged, and 0.5 to the
  // power of 3 is 0.125.
  EXPECT_NEAR(game::PadDriveAxes::Read().throttle, 0.125f, 1e-3f);
}

}  // namespace
