#pragma once
// Arbitrary bytes as the input bindings, then every action read on a frame with
// a pad, keys and the mouse in use. Shared by the fuzz target and the test that
// replays its corpus.
#include <string_view>

#include "engine/input/Input.hpp"
#include "engine/input/InputBindings.hpp"

namespace fuzz_input_bindings {

inline void LoadAndRead(std::string_view data) {
  engine::InputBindings bindings;
  if (!bindings.LoadJson(data, "fuzz.json")) return;
  engine::Input input;  // headless: no SDL
  input.Pads().InjectConnected(1);
  input.BeginFrame();
  input.InjectKey("W", true);
  input.InjectMouseMove({10, 10}, {3, -2});
  for (const std::string& action : bindings.Actions()) {
    (void)bindings.GetAxis(input, action);
    (void)bindings.GetButton(input, action);
    (void)bindings.GetButtonDown(input, action);
    (void)bindings.GetButtonUp(input, action);
  }
}

}  // namespace fuzz_input_bindings
