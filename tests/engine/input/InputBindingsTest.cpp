/*
 * Loads key, button and axis bindings from JSON text and checks the values that actions give for
 * injected input. InputBindings holds the mapping, while the state lives in the Input passed to
 * each query, with the gamepads in its Pads. BeginFrame ends the down state of a press and clears
 * mouse motion, so the order of BeginFrame, injection and query matters. The last test uses Input
 * alone, for dragging, touches and the clipboard.
 */
#include <gtest/gtest.h>

#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputBindings.hpp"
#include "tests/support/LogCapture.hpp"

namespace {

// "keys" may be one name or a list; "Horizontal" splits its keys into two directions, and "Broken"
// mixes unknown names with the valid "E".
constexpr const char* kBindings = R"({
  "Horizontal": { "positive": ["D", "Right"], "negative": ["A", "Left"],
                  "axes": [{ "axis": "leftx", "deadzone": 0.2 }] },
  "Accelerate": { "keys": ["W"], "buttons": ["a"], "axes": [{ "axis": "righttrigger" }] },
  "Steer":      { "axes": [{ "axis": "lefty", "invert": true }] },
  "Handbrake":  { "keys": "Space", "buttons": ["b"] },
  "LookX":      { "axes": [{ "axis": "mousex", "scale": 0.5 }] },
  "Broken":     { "keys": ["NoSuchKey", "E"], "buttons": ["nosuchbutton"], "axes": [{ "axis": "nosuchaxis" }] }
})";

class InputBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bindings.LoadJson(kBindings));
    // Later injections and the disconnect use this id, 7, to address the pad.
    input.Pads().InjectConnected(7);
  }
  engine::Input input;  // headless: no SDL
  engine::InputBindings bindings;
};

TEST_F(InputBindingsTest, KeysMapToAxisAndButtons) {
  input.BeginFrame();
  input.InjectKey("D", true);
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Horizontal"), 1.0f);
  input.InjectKey("Left", true);  // both directions cancel
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Horizontal"), 0.0f);

  input.InjectKey("Space", true);
  EXPECT_TRUE(bindings.GetButton(input, "Handbrake"));
  EXPECT_TRUE(bindings.GetButtonDown(input, "Handbrake"));
  input.BeginFrame();
  EXPECT_TRUE(bindings.GetButton(input, "Handbrake"));
  // Down is true only in the frame of the press, while GetButton stays true as long as the key is
  // held.
  EXPECT_FALSE(bindings.GetButtonDown(input, "Handbrake"));
  input.InjectKey("Space", false);
  // The release is seen in the same frame in which it is injected.
  EXPECT_TRUE(bindings.GetButtonUp(input, "Handbrake"));
  EXPECT_FALSE(bindings.GetButton(input, "Handbrake"));
}

TEST_F(InputBindingsTest, GamepadAxesUseTheDeadzoneAndRescale) {
  struct Case {
    float raw, expected;
  };
  // "Horizontal" has its own 0.2 deadzone: 0.2 -> 0, 0.6 -> 0.5, full stays full.
  for (const Case c : {Case{0.1f, 0.0f}, Case{0.2f, 0.0f}, Case{0.6f, 0.5f}, Case{-1.0f, -1.0f}}) {
    input.Pads().InjectAxis(7, engine::GamepadAxis::LeftX, c.raw);
    EXPECT_NEAR(bindings.GetAxis(input, "Horizontal"), c.expected, 1e-5f) << c.raw;
  }
  // Keys and the stick: the stronger one wins.
  input.Pads().InjectAxis(7, engine::GamepadAxis::LeftX, -0.6f);
  input.InjectKey("D", true);
  // The stick gives -0.5 after its deadzone and the key +1. The result is 1.0, not their sum of
  // 0.5.
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Horizontal"), 1.0f);

  // The pads' default deadzone (0.15) and "invert".
  input.Pads().InjectAxis(7, engine::GamepadAxis::LeftY, 0.15f);
  // "Steer" sets no deadzone of its own, and a value exactly on the default edge still counts as
  // zero.
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Steer"), 0.0f);
  input.Pads().InjectAxis(7, engine::GamepadAxis::LeftY, 1.0f);
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Steer"), -1.0f);

  // A trigger past half way holds the button-like action.
  input.Pads().InjectAxis(7, engine::GamepadAxis::TriggerRight, 0.8f);
  // Even rescaled by the default deadzone, 0.8 becomes (0.8 - 0.15) / 0.85, about 0.76, which is
  // past half way.
  EXPECT_TRUE(bindings.GetButton(input, "Accelerate"));
}

TEST_F(InputBindingsTest, GamepadButtonsAndHotPlug) {
  input.BeginFrame();
  input.Pads().InjectButton(7, engine::GamepadButton::B, true);
  EXPECT_TRUE(bindings.GetButtonDown(input, "Handbrake"));
  int disconnected = 0;
  // The callback stores the pad's id, so 7 shows both that it ran and for which pad.
  auto token = input.Pads().Disconnected.Subscribe([&](std::int32_t id) { disconnected = id; });
  input.Pads().InjectDisconnected(7);
  EXPECT_EQ(disconnected, 7);
  EXPECT_EQ(input.Pads().Count(), 0);
  EXPECT_FALSE(bindings.GetButton(input, "Handbrake"));  // nothing stays held after unplugging
}

TEST_F(InputBindingsTest, MouseAxesAndBadNames) {
  input.BeginFrame();
  input.InjectMouseMove({100, 100}, {10, 0});
  input.InjectMouseMove({104, 100}, {4, 0});
  // Both motions of the frame add up: (10 + 4) * 0.5 = 7.
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "LookX"), 7.0f);  // unclamped mouse motion, scaled
  input.BeginFrame();
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "LookX"), 0.0f);

  // Unknown names are skipped, the valid ones in the same action still work.
  input.InjectKey("E", true);
  EXPECT_TRUE(bindings.GetButton(input, "Broken"));
  EXPECT_FALSE(bindings.Has("Missing"));
  EXPECT_FLOAT_EQ(bindings.GetAxis(input, "Missing"), 0.0f);

  engine::InputBindings bad;
  // Valid JSON, but a list at the top where an object of actions is needed; the next text does not
  // parse at all.
  EXPECT_FALSE(bad.LoadJson("[1, 2]"));
  EXPECT_FALSE(bad.LoadJson("{ not json"));
}

// Values of the wrong type or out of range are skipped with their place; the rest loads.
TEST(InputBindingsFileTest, WrongTypesAreWarnedAboutNotThrown) {
  testing_support::LogCapture log;
  engine::InputBindings bindings;
  ASSERT_NO_THROW(ASSERT_TRUE(bindings.LoadJson(R"({
  "Steer": { "keys": ["A", 5], "axes": [{ "axis": "leftx", "invert": 1, "scale": 1e300 }, 7] },
  "Gas":   { "keys": "W", "buttons": 3 }
})", "settings/InputBindings.json")));
  EXPECT_TRUE(bindings.Has("Steer"));
  EXPECT_TRUE(bindings.Has("Gas"));
  const std::vector<std::string> warnings = log.At(engine::log::Level::Warning);
  for (const char* expected : {"settings/InputBindings.json:2:28: expected a name",
                               "settings/InputBindings.json:2:70: expected true or false",
                               "settings/InputBindings.json:2:82: 1e+300 is outside -1000..1000",
                               "settings/InputBindings.json:2:91: an axis is an object",
                               "settings/InputBindings.json:3:38: expected a name or a list of names"}) {
    bool found = false;
    for (const auto& line : warnings) found |= line.find(expected) != std::string::npos;
    EXPECT_TRUE(found) << expected;
  }
}

TEST(InputTest, MouseDragTouchesAndClipboardHeadless) {
  engine::Input input;
  input.BeginFrame();
  input.InjectMouseMove({10, 10}, {0, 0});
  input.InjectMouseButton(engine::MouseButton::Left, true);
  input.InjectMouseMove({12, 11}, {2, 1});
  EXPECT_FALSE(input.IsDragging(engine::MouseButton::Left));  // within the click slop
  // The pointer is now 30 units from the press, against about 2.2 before.
  input.InjectMouseMove({40, 10}, {28, -1});
  EXPECT_TRUE(input.IsDragging(engine::MouseButton::Left));
  // The start is the point of the press, not the point where the drag was noticed.
  EXPECT_EQ(input.DragStart(engine::MouseButton::Left), glm::vec2(10, 10));
  input.InjectMouseButton(engine::MouseButton::Left, false);
  EXPECT_FALSE(input.IsDragging(engine::MouseButton::Left));

  input.InjectTouch(3, engine::TouchPhase::Began, {5, 5});
  input.InjectTouch(9, engine::TouchPhase::Moved, {1, 1});  // never began: ignored
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].Phase, engine::TouchPhase::Began);
  input.BeginFrame();
  EXPECT_EQ(input.Touches()[0].Phase, engine::TouchPhase::Stationary);
  input.InjectTouch(3, engine::TouchPhase::Moved, {8, 9});
  // (8, 9) minus (5, 5) is (3, 4).
  EXPECT_EQ(input.Touches()[0].Delta, glm::vec2(3, 4));
  input.InjectTouch(3, engine::TouchPhase::Ended, {8, 9});
  EXPECT_EQ(input.Touches()[0].Phase, engine::TouchPhase::Ended);
  // An ended touch stays listed until the next BeginFrame, so its last phase can still be read in
  // that frame.
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());

  input.SetClipboard("promo-code");
  EXPECT_EQ(input.GetClipboard(), "promo-code");
  EXPECT_EQ(engine::Input::ScancodeFromName("nonsense"), -1);
  EXPECT_GT(engine::Input::ScancodeFromName("Left Shift"), 0);
}

}  // namespace
