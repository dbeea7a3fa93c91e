#pragma once
// A label: rich text laid out in its rectangle, wrapped and aligned, with an
// optional best fit between a minimum and a maximum size.
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiTextLayout.hpp"

namespace engine {

class UiText : public Graphic {
 public:
  void Visit(Archive& a) override;

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size) { _fontSize = size; }
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  void SetWrap(bool wrap) { _wrap = wrap; }
  void SetAutoSize(bool autoSize, float minSize, float maxSize);
  void SetBold(bool bold) { _bold = bold; }
  void SetRichText(bool rich) { _richText = rich; }

  // The size the text takes at its font size (wrapped at the rectangle's width when wrapping).
  glm::vec2 PreferredSize();
  // The font size used by the last layout (auto size picks it).
  float ResolvedFontSize() const { return _resolvedSize; }
  // Lays the text out for the current rectangle and canvas scale.
  const UiTextLayoutResult& Layout();

  void Populate(UiDrawList& list, float alpha) override;

 private:
  UiTextLayoutResult LayoutAt(float size, bool wrap);

  std::string _text;
  float _fontSize = 36;
  bool _bold = false;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  bool _wrap = true;
  bool _richText = true;
  bool _autoSize = false;
  float _minSize = 18, _maxSize = 72;
  float _lineSpacing = 1;
  float _resolvedSize = 36;
  UiTextLayoutResult _layout;
};

}  // namespace engine
