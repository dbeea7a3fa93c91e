// libFuzzer target: arbitrary bytes as a catalog sheet.
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.hpp"
#include "fuzz/CsvFuzz.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);  // broken sheets are the point; their lines are expected
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_csv::ParseAsCatalogs(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
