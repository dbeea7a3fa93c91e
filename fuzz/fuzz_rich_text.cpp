// libFuzzer target: arbitrary bytes as a label's rich text.
#include "fuzz/FuzzTarget.hpp"
#include "fuzz/RichTextFuzz.hpp"

STREETLINE_FUZZ_TARGET([](std::span<const std::uint8_t> bytes) {
  return fuzz_rich_text::ParseLabel(fuzz::Text(bytes));
})
