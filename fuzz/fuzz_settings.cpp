// libFuzzer target: arbitrary bytes as a settings asset.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/SettingsFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  fuzz_settings::ReadAndWrite(fuzz::Text(bytes));
  return true;
})
