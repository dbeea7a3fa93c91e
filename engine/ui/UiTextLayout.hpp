#pragma once
// Places rich-text elements into lines: wrapping at spaces in reading order, then
// each line of a paragraph with right-to-left letters put into drawing order,
// alignment inside a rectangle, inline sprites sitting on the baseline. Works in pixels of the
// screen (crisp glyphs) and reports canvas units.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class UiFontCache;

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct UiTextQuad {
  UiRect rect;  // canvas units
  glm::vec2 uvMin, uvMax;
  Color color;
  std::string sprite;  // empty for glyphs
};

struct UiTextLayoutResult {
  std::vector<UiTextQuad> quads;
  glm::vec2 size{0, 0};  // of the laid-out text, canvas units
  int lineCount = 0;
  // The position after the last element (for carets), canvas units.
  glm::vec2 end{0, 0};
  // A word longer than the line had to be broken inside.
  bool brokeWord = false;
};

struct UiTextLayoutSettings {
  UiRect rect;  // canvas units
  float pixelsPerUnit = 1;
  bool wrap = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1;
};

class UiTextLayout {
 public:
  static UiTextLayoutResult Layout(const std::vector<RichTextElement>& elements, UiFontCache& fonts,
                                   const UiTextLayoutSettings& settings);
};

}  // namespace engine

#include "engine/core/EnumNames.hpp"
STREETLINE_ENUM_NAMES(engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
                      {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
                      {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                      {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
                      {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"});
