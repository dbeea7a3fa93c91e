// libFuzzer target: arbitrary bytes as the stored texts of persisted values.
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "fuzz/StoredValuesFuzz.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);  // unreadable texts are expected here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz_stored_values::ReadStoredValues({data, size})) std::abort();
  return 0;
}
