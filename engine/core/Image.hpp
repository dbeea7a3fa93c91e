#pragma once
// RGBA8 pixels in memory, top row first, with PNG in and out through stb:
// files (screenshots, content pictures) and bytes (pictures kept in the profile).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Image {
 public:
  // The largest side a decoded picture may have; bigger ones are refused.
  static constexpr int kMaxSide = 4096;

  Image() = default;
  Image(int width, int height, Color fill = Color::Black());

  static bool LoadPng(const std::string& path, Image& out);
  bool SavePng(const std::string& path) const;
  // Empty for an empty picture.
  std::vector<std::uint8_t> EncodePng() const;
  // Any PNG (grey, palette, 16-bit) becomes RGBA8; nullopt for anything that
  // is not a readable PNG within kMaxSide.
  static std::optional<Image> DecodePng(std::span<const std::uint8_t> png);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsEmpty() const { return _pixels.empty(); }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // The four bytes of a pixel inside the picture.
  std::uint8_t* At(int x, int y) { return &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4]; }
  // Mean colour of a rectangle clipped to the image.
  Color Average(int x, int y, int w, int h) const;

  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

  // How a renderer samples it when scaled.
  FilterMode Filter = FilterMode::Bilinear;

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
