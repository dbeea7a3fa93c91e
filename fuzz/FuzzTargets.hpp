#pragma once
// Bodies of the fuzz targets, also replayed over their corpora by the unit tests.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"

namespace fuzz {

// The text as a CSV table, then as every catalog sheet at once.
void FuzzCsv(std::string_view data);
// The text as the localization table, then every lookup in every language.
void FuzzLocalization(std::string_view data);

}  // namespace fuzz

// The libFuzzer entry points of a target: quiet log, the body on every input.
#ifdef STREETLINE_LIBFUZZER
#define STREETLINE_FUZZ_ENTRY(body)                                                  \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                               \
    engine::log::SetLevel(engine::log::Level::Off);                                  \
    return 0;                                                                        \
  }                                                                                  \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    body(std::string_view(reinterpret_cast<const char*>(data), size));               \
    return 0;                                                                        \
  }
#else
#define STREETLINE_FUZZ_ENTRY(body)
#endif
