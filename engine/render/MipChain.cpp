/*
 * Turns one image of four bytes per pixel into its chain of half-size copies. Build runs Halve on
 * the base and then on the level it has just stored, until a 1x1 level comes out. Halve decodes
 * colour bytes to linear light through a table, averages there and encodes the result back; alpha
 * bypasses the tables.
 */
#include "engine/render/MipChain.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr int kEncodeSteps = 4096;

struct SrgbTables {
  std::array<float, 256> toLinear{};
  // One entry more than there are steps, because Encode maps linear 1.0 to index 4096 itself.
  std::array<std::uint8_t, kEncodeSteps + 1> toSrgb{};

  SrgbTables() {
    for (int i = 0; i < 256; ++i) {
      const float c = static_cast<float>(i) / 255.0f;
      toLinear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    for (int i = 0; i <= kEncodeSteps; ++i) {
      const float l = static_cast<float>(i) / kEncodeSteps;
      const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
      toSrgb[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
    }
  }

  // Rounds to the nearest step: linear 0.5, the mean of black and white, lands on index 2048,
  // which holds 188 rather than the 128 a plain byte average gives.
  std::uint8_t Encode(float linear) const {
    return toSrgb[static_cast<std::size_t>(std::lround(std::clamp(linear, 0.0f, 1.0f) * kEncodeSteps))];
  }
};

// Each target pixel averages the 2x2 (or 2x1, 1x2) source pixels it covers; an
// odd last row or column of the source is dropped, as a GL box filter does.
Image Halve(const Image& source, const SrgbTables& tables) {
  const int w = std::max(source.Width() / 2, 1);
  const int h = std::max(source.Height() / 2, 1);
  const int spanX = source.Width() > 1 ? 2 : 1;
  const int spanY = source.Height() > 1 ? 2 : 1;
  const float share = 1.0f / static_cast<float>(spanX * spanY);
  const std::uint8_t* in = source.Pixels().data();
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < spanY; ++dy) {
        for (int dx = 0; dx < spanX; ++dx) {
          // A source 5 wide gives w = 2, so the column read here reaches 3 at most and column 4
          // stays unread.
          const std::uint8_t* p = in + (static_cast<std::size_t>(y * spanY + dy) * source.Width() + x * spanX + dx) * 4;
          for (int c = 0; c < 3; ++c) sum[c] += tables.toLinear[p[c]];
          sum[3] += static_cast<float>(p[3]);
        }
      }
      std::uint8_t* o = out.At(x, y);
      for (int c = 0; c < 3; ++c) o[c] = tables.Encode(sum[c] * share);
      o[3] = static_cast<std::uint8_t>(std::lround(sum[3] * share));
    }
  }
  return out;
}

}  // namespace

std::vector<Image> MipChain::Build(const Image& base) {
  std::vector<Image> levels;
  // A 1x1 base has nothing smaller, so its chain is empty just like that of an empty image.
  if (base.IsEmpty() || (base.Width() == 1 && base.Height() == 1)) return levels;
  const SrgbTables tables;
  Image next = Halve(base, tables);
  while (true) {
    // Has to be read before the move below, which leaves `next` without usable contents.
    const bool last = next.Width() == 1 && next.Height() == 1;
    levels.push_back(std::move(next));
    if (last) break;
    next = Halve(levels.back(), tables);
  }
  return levels;
}

}  // namespace engine
