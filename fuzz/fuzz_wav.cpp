// libFuzzer target: arbitrary bytes as a WAV file.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/WavFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  return fuzz_wav::ParseClip(bytes);
})
