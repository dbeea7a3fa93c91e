/*
 * Follows driving input from the HUD to the car's controls. Pointer events or emulated keys press
 * the buttons, two axis buttons join them in opposing pairs, and the buttons view hands both axes
 * to the movement controller, whose Tick turns them into throttle, brake and steering. Tests call
 * Tick by hand and so choose the time step, while Frame runs the scene, which the key emulators
 * need. The nitro gauge is tested apart from this chain, with a button of its own.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/hud/HudButtonEmulator.hpp"
#include "game/screens/hud/ButtonsView.hpp"
#include "game/screens/hud/ConsumableButton.hpp"
#include "game/screens/hud/HudButtons.hpp"
#include "game/ui/ButtonController.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/MovementController.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

using game::ButtonController;

// Builds the smallest layout that the movement controller can read: four buttons, two axes, a view
// and a car. Key input comes from the fixture's own Input object.
class HudControlsTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    engine::Input::SetCurrent(&input);
    game::InputHelper::Instance().Enable();
    auto& scene = engine::Runtime::Get().ActiveScene();
    root = scene.CreateObject("Layout");
    root->AddComponent<engine::RectTransform>();
    gas = MakeButton("Gas");
    brake = MakeButton("Brake");
    left = MakeButton("Left");
    right = MakeButton("Right");
    auto* pedals = root->AddComponent<game::AxisButton>();
    // Gas and brake are the two ends of one axis, which is why holding both cancels out.
    pedals->PositiveButton = gas;
    pedals->NegativeButton = brake;
    engine::GameObject* steeringObject = scene.CreateObject("Steering");
    steeringObject->GetTransform().SetParent(&root->GetTransform(), false);
    auto* steering = steeringObject->AddComponent<game::AxisButton>();
    // Right is the positive end, so full left reads as -1.
    steering->PositiveButton = right;
    steering->NegativeButton = left;
    view = root->AddComponent<game::ButtonsView>();
    view->VerticalAxisControl = pedals;
    view->HorizontalAxisControl = steering;
    // The axes subscribe when enabled, as after a template load.
    root->SetActive(false);
    root->SetActive(true);
    engine::GameObject* carObject = scene.CreateObject("Car");
    car = carObject->AddComponent<game::CarController>();
    Frame();
  }
  void TearDown() override {
    // The current input points at a member of this fixture, so it is cleared before the fixture
    // goes away.
    engine::Input::SetCurrent(nullptr);
    UiTestScene::TearDown();
  }
  ButtonController* MakeButton(const char* name) {
    engine::GameObject* object = engine::Runtime::Get().ActiveScene().CreateObject(name);
    object->GetTransform().SetParent(&root->GetTransform(), false);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<ButtonController>();
  }
  // Sends the event straight to the button, with no hit test. A release may also reach a button
  // that is not down, as it does for the brake in the first row of the pedal table.
  static void Hold(ButtonController* button, bool down) {
    engine::PointerEventData data;
    down ? button->OnPointerDown(data) : button->OnPointerUp(data);
  }
  engine::Input input;
  engine::GameObject* root = nullptr;
  ButtonController *gas = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr;
  game::ButtonsView* view = nullptr;
  game::CarController* car = nullptr;
};

TEST_F(HudControlsTest, PedalButtonsGiveThrottleAndBrakeAndBothTogetherGiveNothing) {
  game::MovementController movement(*car, *view);
  const struct {
    bool gas, brake;
    float acceleration, brakeReverse;
  } cases[] = {{true, false, 1, 0}, {false, true, 0, 1}, {true, true, 0, 0}, {false, false, 0, 0}};
  // The buttons are not reset between rows, so the order counts: the last row checks that letting
  // go of both pedals after holding both leaves nothing pressed.
  for (const auto& c : cases) {
    Hold(gas, c.gas);
    Hold(brake, c.brake);
    // One tick of 0.02 s is enough for the full value: the pedals do not ramp as the steering
    // does.
    movement.Tick(0.02f);
    EXPECT_EQ(movement.Acceleration(), c.acceleration) << c.gas << c.brake;
    EXPECT_EQ(movement.BrakeReverse(), c.brakeReverse) << c.gas << c.brake;
  }
}

TEST_F(HudControlsTest, SteeringRampsFromFullLeftToFullRightInAFifthOfASecond) {
  game::MovementController movement(*car, *view);
  Hold(left, true);
  // Ten ticks of 0.01 s make 0.1 s, in which the steering moves by 1, here from 0 to -1.
  for (int i = 0; i < 10; ++i) movement.Tick(0.01f);
  EXPECT_NEAR(movement.Horizontal(), -1, 1e-5);
  // Left is let go before right counts, as two opposite buttons on an axis cancel out.
  Hold(left, false);
  Hold(right, true);
  // From full left the same 0.1 s just reaches the centre; the next ten ticks bring it to full
  // right.
  for (int i = 0; i < 10; ++i) movement.Tick(0.01f);
  EXPECT_NEAR(movement.Horizontal(), 0, 1e-5);
  for (int i = 0; i < 10; ++i) movement.Tick(0.01f);
  EXPECT_NEAR(movement.Horizontal(), 1, 1e-5);
  // One tick more must not push the value past 1.
  movement.Tick(0.01f);
  EXPECT_NEAR(movement.Horizontal(), 1, 1e-5);
}

TEST_F(HudControlsTest, KeysPressTheSameButtonsAsTheScreen) {
  gas->GetGameObject()->AddComponent<game::HudButtonEmulator>()->Setup(gas, game::BindCode::Acceleration);
  left->GetGameObject()->AddComponent<game::HudButtonEmulator>()->Setup(left, game::BindCode::Left);
  int clicks = 0;
  auto clicked = gas->Clicked.Subscribe([&] { ++clicks; });
  game::MovementController movement(*car, *view);
  // Each step keeps this order: BeginFrame opens a new input frame, key changes go into it, Frame
  // lets the emulators pass them to the buttons, and Tick reads the axes last.
  input.BeginFrame();
  input.InjectKey("W", true);
  input.InjectKey("A", true);
  Frame();
  // A single step of 0.1 s covers the whole way from 0 to -1.
  movement.Tick(0.1f);
  EXPECT_EQ(movement.Acceleration(), 1);
  EXPECT_NEAR(movement.Horizontal(), -1, 1e-5);
  EXPECT_EQ(clicks, 1);
  input.BeginFrame();
  Frame();  // still held: no second click
  EXPECT_EQ(clicks, 1);
  input.BeginFrame();
  input.InjectKey("W", false);
  Frame();
  movement.Tick(0.02f);
  EXPECT_EQ(movement.Acceleration(), 0);
  // The mouse on the same button still drives while the key rests.
  Hold(gas, true);
  // A frame with the key up must not release the button that the mouse is holding.
  input.BeginFrame();
  Frame();
  movement.Tick(0.02f);
  EXPECT_EQ(movement.Acceleration(), 1);
}

TEST_F(HudControlsTest, NitroGaugeSpendsRefillsAndWaitsForItsThreshold) {
  engine::GameObject* object = engine::Runtime::Get().ActiveScene().CreateObject("Nitro");
  auto* button = object->AddComponent<ButtonController>();
  auto* gauge = object->AddComponent<game::ConsumableButton>();
  gauge->Button = button;
  // Threshold above the default: usable at once after Restore, then only above the threshold.
  gauge->Init(10, 2, 5, 4, 1);
  gauge->Restore();
  EXPECT_TRUE(button->IsInteractable());
  engine::PointerEventData data;
  button->OnPointerClick(data);
  EXPECT_TRUE(gauge->IsActive.Value());
  Frames(0.6);  // 2 spent at 4 a second; switched off once empty
  EXPECT_FALSE(gauge->IsActive.Value());
  // The 2 units last 0.5 s. The gauge then refills at 1 a second for the remaining 0.1 s, so it
  // holds about 0.1 and not exactly 0.
  EXPECT_LT(gauge->Current(), 0.2f);
  Frames(1.0);
  // About 1.1 by now, still under the threshold of 5.
  EXPECT_FALSE(button->IsInteractable());
  Frames(4.5);
  // About 5.6, past the threshold, so the button comes back without another Restore.
  EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
