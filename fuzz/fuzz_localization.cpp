// libFuzzer target: arbitrary bytes as the localization table.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/LocalizationFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  fuzz_localization::LoadAndLookUp(fuzz::Text(bytes));
  return true;
})
