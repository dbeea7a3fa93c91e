/*
 * Draws the picker and turns pointer positions into a colour held as hue, saturation and value. A
 * press decides between square and hue bar, and drags then keep to that part. Drawing and picking
 * share the same two rectangles, so the markers sit where the pointer chose.
 */
#include "engine/ui/HsvColorPicker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

STREETLINE_COMPONENT(HsvColorPicker);

Color HsvToColor(const Hsv& hsv, float alpha) {
  // Hue wraps, so 1 is red again like 0. A hue of 0.5 at full saturation and value gives h = 3 and
  // x = c = 1, which is cyan.
  const float h = (hsv.h - std::floor(hsv.h)) * 6;
  const float c = hsv.v * hsv.s, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = hsv.v - c;
  float r = 0, g = 0, b = 0;
  // A tiny negative hue can round up to exactly 6 here; the remainder brings it back to sector 0.
  switch (static_cast<int>(h) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return {r + m, g + m, b + m, alpha};
}

Hsv ColorToHsv(const Color& c) {
  const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b}), d = max - min;
  // Black has no saturation and greys have no hue; both are given 0 instead of dividing by zero.
  Hsv out{0, max > 0 ? d / max : 0, max};
  if (d > 0) {
    // Adding 6 keeps the hue positive when blue exceeds green: (1, 0, 0.5) gives 5.5 / 6, about
    // 0.917.
    if (max == c.r) out.h = std::fmod((c.g - c.b) / d + 6, 6.0f) / 6;
    else if (max == c.g) out.h = ((c.b - c.r) / d + 2) / 6;
    else out.h = ((c.r - c.g) / d + 4) / 6;
  }
  return out;
}

void HsvColorPicker::Visit(Archive& a) {
  Graphic::Visit(a);
  a.Field("_hueBarWidth", _hueBarWidth);
}

UiRect HsvColorPicker::SquareRect() const {
  const UiRect r = Rect()->WorldRect();
  // At a width of 100 and a bar share of 0.14, the square takes 82, the gap 4 and the bar 14.
  const float gap = r.width * 0.04f;
  return {r.x, r.y, r.width * (1 - _hueBarWidth) - gap, r.height};
}

UiRect HsvColorPicker::HueRect() const {
  const UiRect r = Rect()->WorldRect();
  const float w = r.width * _hueBarWidth;
  return {r.XMax() - w, r.y, w, r.height};
}

void HsvColorPicker::Populate(UiDrawList& list, float alpha) {
  // Every corner samples the same white texel, so only the corner colours show.
  const glm::vec2 white = UiSystem::Get().Sprites().White().uvMin;
  const glm::vec2 uvs[4] = {white, white, white, white};
  // Corners: black at the bottom, white to the pure hue across the top; bilinear blending is exact here.
  const UiRect sq = SquareRect();
  const Color hue = HsvToColor({_hsv.h, 1, 1}, alpha), black{0, 0, 0, alpha}, top{1, 1, 1, alpha};
  const glm::vec2 corners[4] = {sq.Min(), {sq.XMax(), sq.y}, sq.Max(), {sq.x, sq.YMax()}};
  const Color colors[4] = {black, black, hue, top};
  list.AddQuad(UiTexture::Sprites, corners, uvs, colors);
  const UiRect bar = HueRect();
  // Between neighbouring sixths of the hue circle the colour changes linearly, so six blended
  // quads show every hue exactly; the last one ends at hue 1, red again.
  for (int i = 0; i < 6; ++i) {
    const float y0 = bar.y + bar.height * i / 6.0f, y1 = bar.y + bar.height * (i + 1) / 6.0f;
    const Color c0 = HsvToColor({i / 6.0f, 1, 1}, alpha), c1 = HsvToColor({(i + 1) / 6.0f, 1, 1}, alpha);
    const glm::vec2 q[4] = {{bar.x, y0}, {bar.XMax(), y0}, {bar.XMax(), y1}, {bar.x, y1}};
    const Color qc[4] = {c0, c0, c1, c1};
    list.AddQuad(UiTexture::Sprites, q, uvs, qc);
  }
  // Markers: a ring on the square, a bar across the hue strip.
  const Sprite* ring = UiSystem::Get().Sprites().Find("Ring");
  const glm::vec2 p{sq.x + sq.width * _hsv.s, sq.y + sq.height * _hsv.v};
  if (ring) list.AddRect(UiTexture::Sprites, {p.x - 14, p.y - 14, 28, 28}, ring->uvMin, ring->uvMax, {1, 1, 1, alpha});
  const float hy = bar.y + bar.height * _hsv.h;
  list.AddRect(UiTexture::Sprites, {bar.x - 4, hy - 3, bar.width + 8, 6}, white, white, {1, 1, 1, alpha});
}

void HsvColorPicker::OnPointerDown(PointerEventData& data) { Pick(data, true); }

void HsvColorPicker::Pick(const PointerEventData& data, bool choosePart) {
  const glm::vec2 p = data.CanvasPosition();
  // The boundary lies in the middle of the gap. Only a press sets it, so a drag that strays over
  // the other part does not switch.
  if (choosePart) _draggingHue = p.x >= HueRect().x - Rect()->WorldRect().width * 0.02f;
  if (_draggingHue) {
    const UiRect bar = HueRect();
    // Stays below 1, which would wrap to 0 and turn the top of the bar into the same hue as its
    // bottom.
    _hsv.h = std::clamp((p.y - bar.y) / bar.height, 0.0f, 0.9999f);
  } else {
    const UiRect sq = SquareRect();
    _hsv.s = std::clamp((p.x - sq.x) / sq.width, 0.0f, 1.0f);
    _hsv.v = std::clamp((p.y - sq.y) / sq.height, 0.0f, 1.0f);
  }
  ColorChanged.Raise(PickedColor());
}

}  // namespace engine
