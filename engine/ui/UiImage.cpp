/*
 * Turns one sprite into quads or triangles in a draw list, in the way its type asks for. Populate
 * finds the sprite and the tinted colour, draws the simple case itself and passes the others to
 * the sliced or filled methods, the latter handing radial fills on to a fan of triangles. They all
 * take the rectangle from the RectTransform at the time of the call and cut texture coordinates in
 * step with positions, so the picture is cropped by a fill, not squeezed.
 */
#include "engine/ui/UiImage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

STREETLINE_COMPONENT(UiImage);

void UiImage::Visit(Archive& a) {
  Graphic::Visit(a);
  a.Field("_sprite", _sprite);
  a.Field("_type", _type);
  a.Field("_fillMethod", _fillMethod);
  a.Field("_fillOrigin", _fillOrigin);
  a.Field("_fillAmount", _fillAmount);
  a.Field("_fillClockwise", _fillClockwise);
  a.Field("_preserveAspect", _preserveAspect);
  a.Field("_borderScale", _borderScale);
}

void UiImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Populate(UiDrawList& list, float alpha) {
  const Sprite* sprite = _sprite.empty() ? &UiSystem::Get().Sprites().White() : UiSystem::Get().Sprites().Find(_sprite);
  if (!sprite) {
    // A white square where an icon should be looks broken: draw nothing and say so once.
    if (_missingReported != _sprite) log::Warning("[UiImage::Populate] No sprite '{0}' in the atlas", _sprite);
    _missingReported = _sprite;
    return;
  }
  const Color color = Tinted(alpha);
  if (color.a <= 0) return;
  switch (_type) {
    case UiImageType::Sliced: return PopulateSliced(list, *sprite, color);
    case UiImageType::Filled: return PopulateFilled(list, *sprite, color);
    case UiImageType::Simple: break;
  }
  UiRect rect = Rect()->WorldRect();
  if (_preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
    const float aspect = sprite->size.x / sprite->size.y;
    const glm::vec2 c = rect.Center();
    // Fits the largest rectangle of the sprite's proportions around the same centre: a square
    // sprite in 200 by 100 is drawn 100 by 100.
    const float w = std::min(rect.width, rect.height * aspect), h = w / aspect;
    rect = {c.x - w / 2, c.y - h / 2, w, h};
  }
  list.AddRect(UiTexture::Sprites, rect, sprite->uvMin, sprite->uvMax, color);
}

void UiImage::PopulateSliced(UiDrawList& list, const Sprite& sprite, const Color& color) {
  const UiRect rect = Rect()->WorldRect();
  const glm::vec2 scale = Rect()->WorldScale() * _borderScale;
  // The border holds left, bottom, right and top in x, y, z and w.
  float left = sprite.border.x * scale.x, bottom = sprite.border.y * scale.y;
  float right = sprite.border.z * scale.x, top = sprite.border.w * scale.y;
  // Borders shrink together when the rectangle is smaller than they are.
  if (left + right > rect.width && left + right > 0) {
    // Borders of 20 and 20 in a width of 30 give a factor of 0.75, so each becomes 15 and the
    // middle column has no width left.
    const float k = rect.width / (left + right);
    left *= k, right *= k;
  }
  if (bottom + top > rect.height && bottom + top > 0) {
    const float k = rect.height / (bottom + top);
    bottom *= k, top *= k;
  }
  // Texture cuts use the sprite's own border sizes, not the scaled or shrunken ones, so each
  // corner shows its whole piece of the sprite at any size.
  const glm::vec2 uvPerPixel = (sprite.uvMax - sprite.uvMin) / sprite.size;
  const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
  const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + sprite.border.x * uvPerPixel.x,
                       sprite.uvMax.x - sprite.border.z * uvPerPixel.x, sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + sprite.border.y * uvPerPixel.y,
                       sprite.uvMax.y - sprite.border.w * uvPerPixel.y, sprite.uvMax.y};
  // Nine cells, from the bottom row up; AddRect skips those that are empty.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      list.AddRect(UiTexture::Sprites, UiRect::FromMinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}),
                   {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
}

void UiImage::PopulateFilled(UiDrawList& list, const Sprite& sprite, const Color& color) {
  if (_fillAmount <= 0) return;
  if (_fillMethod == UiFillMethod::Radial360) return PopulateRadial(list, sprite, color);
  const UiRect rect = Rect()->WorldRect();
  const int axis = _fillMethod == UiFillMethod::Horizontal ? 0 : 1;
  glm::vec2 lo = rect.Min(), hi = rect.Max(), uvLo = sprite.uvMin, uvHi = sprite.uvMax;
  // Origin 0 keeps the left or bottom edge fixed and any other value the opposite one. A quarter
  // fill of a 200 wide image shows 50 units and the matching quarter of the texture.
  if (_fillOrigin == 0) {
    hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * _fillAmount;
    uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * _fillAmount;
  } else {
    lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * _fillAmount;
    uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * _fillAmount;
  }
  list.AddRect(UiTexture::Sprites, UiRect::FromMinMax(lo, hi), uvLo, uvHi, color);
}

void UiImage::PopulateRadial(UiDrawList& list, const Sprite& sprite, const Color& color) {
  const UiRect rect = Rect()->WorldRect();
  const glm::vec2 center = rect.Center(), half = rect.Size() * 0.5f;
  const glm::vec2 uvCenter = (sprite.uvMin + sprite.uvMax) * 0.5f, uvHalf = (sprite.uvMax - sprite.uvMin) * 0.5f;
  // The point of the rectangle's edge in direction `degrees`, as a unit-square offset.
  auto edge = [](float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const glm::vec2 d{std::cos(r), std::sin(r)};
    // Dividing by the larger component pushes the direction out to the square's edge: 0° gives (1,
    // 0) and 45° gives (1, 1).
    return d / std::max(std::abs(d.x), std::abs(d.y));
  };
  const float start = 270.0f - 90.0f * static_cast<float>(std::clamp(_fillOrigin, 0, 3));  // bottom, right, top, left
  // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
  const float sweep = 360.0f * _fillAmount * (_fillClockwise ? -1.0f : 1.0f);
  // Steps end on the corners (45° + k·90°) so the fan follows the rectangle exactly.
  std::vector<float> angles{start};
  const float step = sweep < 0 ? -90.0f : 90.0f;
  // Finds the first corner met in the sweep's direction: from 270° that is 225° clockwise and 315°
  // counter-clockwise.
  float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f) + (sweep < 0 ? 0.0f : 90.0f);
  if (corner == start) corner += step;
  while ((sweep < 0 && corner > start + sweep) || (sweep > 0 && corner < start + sweep)) {
    angles.push_back(corner);
    corner += step;
  }
  // The exact end closes the last slice. A clockwise quarter from the bottom has the angles 270,
  // 225 and 180, so two triangles; a full turn takes five.
  angles.push_back(start + sweep);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const glm::vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
    const glm::vec2 points[3] = {center, center + a * half, center + b * half};
    // The same edge offsets scale the texture's half size, which keeps the sprite still while the
    // fill moves over it.
    const glm::vec2 uvs[3] = {uvCenter, uvCenter + a * uvHalf, uvCenter + b * uvHalf};
    list.AddTriangle(UiTexture::Sprites, points, uvs, color);
  }
}

}  // namespace engine
