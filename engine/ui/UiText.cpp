/*
 * Turns a label's text into quads for the draw list. LayoutAt parses the text and lays it out at
 * one given size; Layout calls it once, or repeatedly when searching for the best fit, and keeps
 * the result that Populate draws. The setters only store values, so a change shows up at the next
 * Layout, which Populate runs each time it draws a non-empty text.
 */
#include "engine/ui/UiText.hpp"

#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

STREETLINE_COMPONENT(UiText);

void UiText::Visit(Archive& a) {
  Graphic::Visit(a);
  a.Field("_text", _text);
  a.Field("_fontSize", _fontSize);
  a.Field("_bold", _bold);
  a.Field("_alignment", _alignment);
  a.Field("_wrap", _wrap);
  a.Field("_richText", _richText);
  a.Field("_autoSize", _autoSize);
  a.Field("_minSize", _minSize);
  a.Field("_maxSize", _maxSize);
  a.Field("_lineSpacing", _lineSpacing);
  // Labels do not catch the pointer unless asked, so they never shadow their button.
  if (a.IsLoading() && !a.Has("_raycastTarget")) SetRaycastTarget(false);
}

void UiText::SetAutoSize(bool autoSize, float minSize, float maxSize) {
  _autoSize = autoSize;
  _minSize = minSize;
  _maxSize = maxSize;
}

UiTextLayoutResult UiText::LayoutAt(float size, bool wrap) {
  const RectTransform* rect = Rect();
  UiTextLayoutSettings settings;
  settings.rect = rect ? rect->WorldRect() : UiRect{};
  const float scale = rect ? rect->WorldScale().y : 1.0f;
  settings.pixelsPerUnit = UiSystem::Get().ScaleOf(*this);
  settings.wrap = wrap;
  settings.alignment = _alignment;
  settings.lineSpacing = _lineSpacing;
  // The size is multiplied by the vertical world scale to suit a layout done in the world
  // rectangle; PreferredSize divides the scale out again.
  const auto elements = RichText::Parse(_text, DrawnColor(), size * scale, _bold, _richText);
  return UiTextLayout::Layout(elements, UiSystem::Get().Fonts(), settings);
}

glm::vec2 UiText::PreferredSize() {
  const RectTransform* rect = Rect();
  const glm::vec2 scale = rect ? rect->WorldScale() : glm::vec2(1);
  return LayoutAt(_fontSize, _wrap).size / scale;
}

const UiTextLayoutResult& UiText::Layout() {
  _resolvedSize = _fontSize;
  if (_autoSize && Rect()) {
    const UiRect r = Rect()->WorldRect();
    // The largest whole size that fits, found by halving the range.
    int lo = static_cast<int>(std::floor(_minSize)), hi = static_cast<int>(std::floor(_maxSize));
    while (lo < hi) {
      // Rounding up keeps the loop moving: with 18 and 19 left it tries 19, while rounding down
      // would retry 18 for ever. If nothing fits, the minimum is used.
      const int mid = (lo + hi + 1) / 2;
      const UiTextLayoutResult trial = LayoutAt(static_cast<float>(mid), _wrap);
      // A size that cuts a word in two does not fit: a smaller one keeps it whole.
      if (trial.size.x <= r.width + 0.5f && trial.size.y <= r.height + 0.5f && !trial.brokeWord) lo = mid;
      else hi = mid - 1;
    }
    _resolvedSize = static_cast<float>(lo);
  }
  _layout = LayoutAt(_resolvedSize, _wrap);
  return _layout;
}

void UiText::Populate(UiDrawList& list, float alpha) {
  if (_text.empty()) return;
  Layout();
  SpriteAtlas& atlas = UiSystem::Get().Sprites();
  for (const UiTextQuad& quad : _layout.quads) {
    // A copy, so fading does not alter the stored layout.
    Color c = quad.color;
    if (quad.sprite.empty()) {
      c.a *= alpha;
      list.AddRect(UiTexture::Glyphs, quad.rect, quad.uvMin, quad.uvMax, c);
    } else if (const Sprite* sprite = atlas.Find(quad.sprite)) {
      c.a *= DrawnColor().a * alpha;
      list.AddRect(UiTexture::Sprites, quad.rect, sprite->uvMin, sprite->uvMax, c);
    }
  }
}

}  // namespace engine
