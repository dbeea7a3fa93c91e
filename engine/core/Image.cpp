/*
 * Holds RGBA8 pixels and moves them between memory and PNG through stb. Files go through LoadPng
 * and SavePng, byte buffers through EncodePng and the stricter DecodePng, which checks signature
 * and dimensions before it decodes. GetPixel and SetPixel convert between stored bytes and 0..1
 * floats; outside the picture the first returns clear and the second does nothing.
 */
#include "engine/core/Image.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.hpp"

namespace engine {
namespace {
// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// stb's write callback: `context` is the output vector. It appends, since stb may deliver the file
// in several pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Image::Image(int width, int height, Color fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4) {
  for (int y = 0; y < _height; ++y)
    for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

bool Image::LoadPng(const std::string& path, Image& out) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb return four channels whatever the file holds; `channels` gets the file's
  // own count. `out` stays untouched when this fails.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log::Error("[Image::LoadPng] Cannot read '{0}': {1}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return false;
  }
  out._width = w;
  out._height = h;
  out._pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool Image::SavePng(const std::string& path) const {
  if (IsEmpty()) return false;
  if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
    log::Error("[Image::SavePng] Cannot write '{0}'", path);
    return false;
  }
  return true;
}

std::vector<std::uint8_t> Image::EncodePng() const {
  std::vector<std::uint8_t> out;
  // The row stride passed below is _width * 4 as an int, so wider pictures would overflow it.
  if (IsEmpty() || _width > INT_MAX / 4) return out;
  // A failed write may leave some bytes behind; clearing them makes an empty result mean failure.
  if (!stbi_write_png_to_func(AppendBytes, &out, _width, _height, 4, _pixels.data(), _width * 4)) out.clear();
  return out;
}

std::optional<Image> Image::DecodePng(std::span<const std::uint8_t> png) {
  // Only PNG is ours to read; the decoder knows other formats we never store.
  if (png.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin()) ||
      png.size() > static_cast<std::size_t>(INT_MAX))
    return std::nullopt;
  const int length = static_cast<int>(png.size());
  int width = 0, height = 0, channels = 0;
  // Reads just the header, so an oversized picture is refused before its pixels are decoded.
  if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels) || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide)
    return std::nullopt;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), length, &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  Image image;
  image._width = width;
  image._height = height;
  image._pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return image;
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  // Rows are packed without padding: in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 +
  // 3) * 4 = 92.
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color Image::Average(int x, int y, int w, int h) const {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The far edges are exclusive: x = -2 with w = 5 covers columns 0 to 2. A rectangle wholly
  // outside leaves count at 0 and yields clear.
  const int x1 = std::min(x + w, _width), y1 = std::min(y + h, _height);
  double sum[4] = {0, 0, 0, 0};
  int count = 0;
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) {
      const Color c = GetPixel(i, j);
      sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
      ++count;
    }
  if (count == 0) return Color::Clear();
  return {float(sum[0] / count), float(sum[1] / count), float(sum[2] / count), float(sum[3] / count)};
}

}  // namespace engine
