// libFuzzer target: arbitrary bytes as the input bindings.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/InputBindingsFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  fuzz_input_bindings::LoadAndRead(fuzz::Text(bytes));
  return true;
})
