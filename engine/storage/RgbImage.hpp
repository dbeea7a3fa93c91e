#pragma once
// A small RGB picture kept in memory (cached news pictures, icons), with PNG
// encoding for storage.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };

struct RgbImage {
  int Width = 0;
  int Height = 0;
  // Rows top to bottom, three bytes (R, G, B) per pixel.
  std::vector<std::uint8_t> Pixels;
  // How a renderer samples it when scaled.
  FilterMode Filter = FilterMode::Bilinear;

  // The largest side a decoded picture may have; bigger files are refused.
  static constexpr int kMaxSide = 4096;

  RgbImage() = default;
  RgbImage(int width, int height, FilterMode filter = FilterMode::Bilinear);

  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  // False when the pixel buffer does not match the size.
  bool IsValid() const;

  std::uint8_t* At(int x, int y) { return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 3]; }
  const std::uint8_t* At(int x, int y) const { return &Pixels[(static_cast<std::size_t>(y) * Width + x) * 3]; }

  // Empty for an empty or invalid picture.
  std::vector<std::uint8_t> EncodePng() const;
  // Any PNG (grey, palette, alpha, 16-bit) becomes RGB8; nullopt for anything
  // that is not a readable PNG within kMaxSide.
  static std::optional<RgbImage> DecodePng(std::span<const std::uint8_t> png);

  friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

}  // namespace engine
