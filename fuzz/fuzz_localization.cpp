// libFuzzer target: arbitrary bytes as the localization table.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.hpp"
#include "fuzz/LocalizationFuzz.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);  // broken tables are the point; their lines are expected
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_localization::LoadAndLookUp(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
