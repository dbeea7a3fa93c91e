// libFuzzer target: arbitrary bytes as an object tree.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/ObjectTreeFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  fuzz_object_tree::BuildTree(fuzz::Text(bytes));
  return true;
})
