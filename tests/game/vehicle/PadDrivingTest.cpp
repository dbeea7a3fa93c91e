// A pad drives through SDL's virtual joystick: triggers and stick reach the
// controls analog, through the deadzone and the response curve.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/vehicle/input/InputHelper.hpp"
#include "game/vehicle/input/KeyboardDriveControls.hpp"
#include "game/vehicle/input/PadDriveAxes.hpp"

namespace {

class PadDrivingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL drops pad input while a window exists without focus (another test's hidden window).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    engine::Input::SetCurrent(&input);
    game::InputHelper::Instance().Enable();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(joystick, nullptr);
    Pump();
    ASSERT_EQ(input.Pads().Count(), 1);
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(deviceIndex);
    Pump();
    engine::Input::SetCurrent(nullptr);
    game::SingletonRegistry::ResetAll();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
  }
  void Pump() {
    input.BeginFrame();
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleSdlEvent(e);
  }
  // Triggers span SDL's whole axis range for 0..1.
  void Set(float rightTrigger, float leftTrigger, float stick) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Sint16((rightTrigger * 2 - 1) * 32767));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Sint16((leftTrigger * 2 - 1) * 32767));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(stick * 32767));
    Pump();
  }

  engine::Input input{engine::InputMode::Sdl};
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(PadDrivingTest, TriggersAndStickDriveAnalogThroughTheDeadzone) {
  game::KeyboardDriveControls controls;
  const float dz = game::PadDriveAxes::kDefaultDeadzone;
  const auto past = [dz](float v) { return (v - dz) / (1 - dz); };
  struct Case {
    float throttle, brake, stick, vertical, horizontal;
  };
  // Half a trigger is not full pedal any more, and a third of the stick is not full lock.
  for (const Case c : {Case{0.5f, 0, 0, past(0.5f), 0}, Case{1, 0, 0.35f, 1, past(0.35f)},
                       Case{0, 0.8f, -0.6f, -past(0.8f), -past(0.6f)}, Case{0.1f, 0, 0.1f, 0, 0}}) {
    Set(c.throttle, c.brake, c.stick);
    controls.Poll();
    EXPECT_NEAR(controls.VerticalAxis(), c.vertical, 0.01f) << c.throttle << " " << c.brake;
    EXPECT_NEAR(controls.HorizontalAxis(), c.horizontal, 0.01f) << c.stick;
    EXPECT_EQ(controls.HorizontalIsAnalog(), c.horizontal != 0 && std::abs(c.horizontal) < 1);
  }
  // Unplugged mid-drive: nothing is held any more.
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  SDL_JoystickDetachVirtual(deviceIndex);
  Pump();
  controls.Poll();
  EXPECT_EQ(controls.VerticalAxis(), 0.0f);
  EXPECT_EQ(controls.HorizontalAxis(), 0.0f);
}

}  // namespace
