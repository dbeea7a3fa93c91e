/*
 * Converts between a packed RGB8 buffer and PNG bytes through the stb libraries. Encoding gathers
 * the output in a vector through a callback. Decoding checks the signature, then the size in the
 * header, and only then unpacks pixels.
 */
#include "engine/storage/RgbImage.hpp"

#include <algorithm>
#include <array>
#include <climits>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Negative sizes become 0. Pixels is sized from Width and Height, so both must stay declared
// before it.
RgbImage::RgbImage(int width, int height, FilterMode filter)
    : Width(std::max(width, 0)),
      Height(std::max(height, 0)),
      Pixels(static_cast<std::size_t>(Width) * Height * 3, 0),
      Filter(filter) {}

bool RgbImage::IsValid() const {
  return Width >= 0 && Height >= 0 && Pixels.size() == static_cast<std::size_t>(Width) * Height * 3;
}

std::vector<std::uint8_t> RgbImage::EncodePng() const {
  std::vector<std::uint8_t> out;
  // The row stride, Width * 3, is passed as an int and must not overflow.
  if (IsEmpty() || !IsValid() || Width > INT_MAX / 3) return out;
  if (!stbi_write_png_to_func(AppendBytes, &out, Width, Height, 3, Pixels.data(), Width * 3)) out.clear();
  return out;
}

std::optional<RgbImage> RgbImage::DecodePng(std::span<const std::uint8_t> png) {
  // Only PNG is ours to read; the decoder knows other formats we never store.
  if (png.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), png.begin()) ||
      png.size() > static_cast<std::size_t>(INT_MAX))
    return std::nullopt;
  const int length = static_cast<int>(png.size());
  int width = 0, height = 0, channels = 0;
  // This reads only the header, so an oversized picture is refused before memory is spent on it;
  // the largest accepted one takes 4096 * 4096 * 3 = 50,331,648 bytes.
  if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels) || width <= 0 || height <= 0 ||
      width > kMaxSide || height > kMaxSide)
    return std::nullopt;

  // The last argument forces three channels, whatever `channels` reports, which the copy below
  // relies on.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), length, &width, &height, &channels, 3);
  if (!pixels) return std::nullopt;
  RgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
  stbi_image_free(pixels);
  return image;
}

}  // namespace engine
