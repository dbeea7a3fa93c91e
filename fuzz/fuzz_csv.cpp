// libFuzzer target: arbitrary bytes as a catalog sheet.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/CsvFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  fuzz_csv::ParseAsCatalogs(fuzz::Text(bytes));
  return true;
})
