#pragma once
// The two entry points of a libFuzzer target. `check` gets the input as bytes and
// returns false on a broken invariant, which is reported as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/core/Log.hpp"

namespace fuzz {

inline std::string_view Text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace fuzz

#define STREETLINE_FUZZ_TARGET(check)                                                                    \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                   \
    engine::log::SetLevel(engine::log::Level::Off); /* broken input is the point; its lines are expected */ \
    return 0;                                                                                            \
  }                                                                                                      \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {                    \
    if (!(check)(std::span<const std::uint8_t>(data, size))) std::abort();                               \
    return 0;                                                                                            \
  }
