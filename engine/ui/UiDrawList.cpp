/*
 * Turns canvas-space shapes into pixel-space vertices and indices, and groups runs of them into
 * draw commands. A shape picks its command through CommandFor, appends its vertices and indices,
 * then grows that command's index count. The pixel clip is computed when SetClip runs, so
 * SetCanvas has to come before Clear or SetClip for a new scale to reach it.
 */
#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint32_t PackColor(const Color& c) {
  // Clamps first, so out-of-range colours cannot spill into a neighbouring channel; 0.5 becomes
  // 127.5 and rounds to 128.
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void UiDrawList::Clear() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
  SetClip({-1e7f, -1e7f, 2e7f, 2e7f});
}

void UiDrawList::SetClip(const UiRect& canvasClip) {
  _clipCanvas = canvasClip;
  const glm::vec2 a = ToPixels(canvasClip.Min());
  const glm::vec2 b = ToPixels(canvasClip.Max());
  // The y flip swaps top and bottom, so the corners are sorted again: at scale 2 and screen height
  // 600, canvas y 10 to 40 becomes pixels 520 to 580.
  _clipPixels = UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

UiDrawCommand& UiDrawList::CommandFor(UiTexture texture) {
  // Only the last command is compared, because joining an earlier one would change the drawing
  // order.
  if (_commands.empty() || _commands.back().texture != texture || !(_commands.back().clip == _clipPixels))
    _commands.push_back({texture, _clipPixels, static_cast<std::uint32_t>(_indices.size()), 0});
  return _commands.back();
}

void UiDrawList::AddQuad(UiTexture texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                         const Color (&colors)[4]) {
  UiDrawCommand& command = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  for (int i = 0; i < 4; ++i) _vertices.push_back({ToPixels(corners[i]), uvs[i], PackColor(colors[i])});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
  command.indexCount += 6;
}

void UiDrawList::AddRect(UiTexture texture, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax,
                         const Color& color) {
  if (rect.Empty()) return;
  const glm::vec2 corners[4] = {rect.Min(), {rect.XMax(), rect.y}, rect.Max(), {rect.x, rect.YMax()}};
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  const Color colors[4] = {color, color, color, color};
  AddQuad(texture, corners, uvs, colors);
}

void UiDrawList::AddTriangle(UiTexture texture, const glm::vec2 (&points)[3], const glm::vec2 (&uvs)[3],
                             const Color& color) {
  UiDrawCommand& command = CommandFor(texture);
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  const std::uint32_t rgba = PackColor(color);
  for (int i = 0; i < 3; ++i) _vertices.push_back({ToPixels(points[i]), uvs[i], rgba});
  for (std::uint32_t i = 0; i < 3; ++i) _indices.push_back(base + i);
  command.indexCount += 3;
}

}  // namespace engine
