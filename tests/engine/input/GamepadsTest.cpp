// Pads through SDL's virtual joystick: the same events and calls a real pad gives.
#include "engine/input/Gamepads.hpp"

#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"

namespace engine {
namespace {

struct RumbleCall {
  Uint16 low, high;
};

// Attaches a virtual controller to SDL for each test and lets Input see it through events, so a
// change counts once Pump has carried it over.
class VirtualPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    // SDL hands this pointer back to the Rumble callback, which is a plain function pointer and
    // cannot capture the vector.
    desc.userdata = &rumbles;
    desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
      static_cast<std::vector<RumbleCall>*>(user)->push_back({low, high});
      return 0;
    };
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    // Opened here because setting a virtual axis needs a joystick handle.
    joystick = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, and a test may have closed the handle already, so
    // it can be null.
    if (joystick) SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(deviceIndex);
    Pump();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Pump() {
    input.BeginFrame();
    // Virtual axis values take effect only at this update, so it must come before the events are
    // polled.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.HandleSdlEvent(e);
  }
  void SetAxis(SDL_GameControllerAxis axis, float value) {
    // At 1.0 this gives 32767, the largest Sint16; a factor of 32768 would not fit.
    SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value * 32767.0f));
    Pump();
  }

  Input input{InputMode::Sdl};
  std::vector<RumbleCall> rumbles;
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPadTest, StickAndTriggersStayAnalogThroughTheDeadzone) {
  ASSERT_EQ(input.Pads().Count(), 1);
  input.Pads().SetDeadzone(0.2f);
  // With a deadzone of 0.2 a raw 0.3 becomes (0.3 - 0.2) / 0.8 = 0.125, and the sign is kept.
  struct Case {
    float raw, expected;
  };
  // Past the deadzone the rest of the travel is rescaled to 0..1, not switched.
  for (const Case c : {Case{0.1f, 0.0f}, Case{0.3f, 0.125f}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f}, Case{1.0f, 1.0f}}) {
    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, c.raw);
    EXPECT_NEAR(input.Pads().Axis(GamepadAxis::LeftX), c.expected, 0.01f) << "raw " << c.raw;
  }
  SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);  // SDL maps a trigger's whole axis range onto 0..1: half way
  // Half way is 0.5, and (0.5 - 0.2) / 0.8 = 0.375.
  EXPECT_NEAR(input.Pads().Axis(GamepadAxis::TriggerRight), 0.375f, 0.01f);
}

TEST_F(VirtualPadTest, UnplugAndReplugRaiseTheirEvents) {
  int connected = 0, disconnected = 0;
  auto a = input.Pads().Connected.Subscribe([&](std::int32_t) { ++connected; });
  auto b = input.Pads().Disconnected.Subscribe([&](std::int32_t) { ++disconnected; });
  SDL_JoystickClose(joystick);
  // Keeps TearDown from closing the handle a second time.
  joystick = nullptr;
  SDL_JoystickDetachVirtual(deviceIndex);
  Pump();
  EXPECT_EQ(disconnected, 1);
  EXPECT_EQ(input.Pads().Count(), 0);
  EXPECT_FLOAT_EQ(input.Pads().Axis(GamepadAxis::LeftX), 0.0f);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // TearDown detaches by this index, so it has to name the new device.
  deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(deviceIndex, 0);
  Pump();
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(input.Pads().Count(), 1);
}

TEST_F(VirtualPadTest, RumbleReachesThePadsMotors) {
  EXPECT_TRUE(input.Pads().Rumble(1.0f, 0.5f, 0.2f));
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_EQ(rumbles[0].low, 65535);
  // Half of 65535 is 32767.5, so rounding either way is accepted.
  EXPECT_NEAR(rumbles[0].high, 32767, 1);
  EXPECT_FALSE(input.Pads().Rumble(1.0f, 1.0f, 0.2f, 3));  // no such pad
}

TEST(GamepadShapingTest, ResponseCurveKeepsEndsAndSignAndClampsItsExponent) {
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(0.5f, 2.0f), 0.25f);
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(-0.5f, 2.0f), -0.25f);
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(1.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(0.0f, 0.5f), 0.0f);
  // An exponent of 100 acts like 5, and in the next check an input of 2.0 counts as 1.0.
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(0.5f, 100.0f), Gamepads::ApplyResponseCurve(0.5f, 5.0f));
  EXPECT_FLOAT_EQ(Gamepads::ApplyResponseCurve(2.0f, 2.0f), 1.0f);
}

}  // namespace
}  // namespace engine
