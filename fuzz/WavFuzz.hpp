#pragma once
// Arbitrary bytes as a WAV file; a clip that parses must hold whole frames.
// Shared by the fuzz target and the test that replays its corpus.
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.hpp"

namespace fuzz_wav {

// False when a clip parsed but does not add up.
inline bool ParseClip(std::span<const std::uint8_t> bytes) {
  const auto clip = engine::AudioClip::ParseWav(bytes, "fuzz.wav");
  if (!clip) return true;
  return clip->Channels() > 0 && clip->SampleRate() > 0 && clip->Samples().size() % clip->Channels() == 0;
}

}  // namespace fuzz_wav
