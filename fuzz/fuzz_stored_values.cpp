// libFuzzer target: arbitrary bytes as the stored texts of persisted values.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/StoredValuesFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  return fuzz_stored_values::ReadStoredValues(bytes);
})
