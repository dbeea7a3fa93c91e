#pragma once
// The rich-text tags the game writes into its labels:
//   <color=#RRGGBB> … </color>, <size=40> / <size=150%> … </size>, <b> … </b>,
//   <br> and "\n" line breaks, <sprite name="T_Cash" color=#00FFBF> inline icons.
// Anything else that looks like a tag is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

struct RichTextElement {
  enum class Kind { Glyph, Sprite, LineBreak };
  Kind kind = Kind::Glyph;
  char32_t codepoint = 0;
  std::string sprite;  // Kind::Sprite
  Color color;
  float size = 0;
  bool bold = false;
};

class RichText {
 public:
  // With `tags` false every character is literal (line breaks still break).
  static std::vector<RichTextElement> Parse(std::string_view text, const Color& color, float size, bool bold,
                                            bool tags = true);
  // The text without its tags (sprites dropped), e.g. for measuring lengths.
  static std::string StripTags(std::string_view text);
};

}  // namespace engine
