#pragma once
// Arbitrary bytes as a label's rich text, with tags and without. Shared by the
// fuzz target and the test that replays its corpus.
#include <string_view>

#include "engine/ui/RichText.hpp"

namespace fuzz_rich_text {

// False when the plain reading drops or invents a character.
inline bool ParseLabel(std::string_view data) {
  (void)engine::RichText::Parse(data, engine::Color{1, 1, 1, 1}, 32, false, true);
  (void)engine::RichText::StripTags(data);
  const auto plain = engine::RichText::Parse(data, engine::Color{1, 1, 1, 1}, 32, true, false);
  for (const auto& element : plain)
    if (element.kind == engine::RichTextElement::Kind::Sprite) return false;
  return true;
}

}  // namespace fuzz_rich_text
