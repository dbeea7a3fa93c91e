#pragma once
// RGBA8 pixels in memory, top row first; PNG in and out through stb.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"

namespace engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color::Black());

  static bool LoadPng(const std::string& path, Image& out);
  bool SavePng(const std::string& path) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsEmpty() const { return _pixels.empty(); }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Mean colour of a rectangle clipped to the image.
  Color Average(int x, int y, int w, int h) const;

  std::vector<std::uint8_t>& Pixels() { return _pixels; }
  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace engine
