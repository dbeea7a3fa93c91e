#pragma once
// A 2D colour texture with mipmaps. Pixels stay on the CPU until the first draw.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Image.hpp"

namespace engine {

enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  explicit Texture(Image image, TextureWrap wrap = TextureWrap::Repeat);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Null (and an error in the log) when the file cannot be read.
  static std::shared_ptr<Texture> LoadPng(const std::string& path, TextureWrap wrap = TextureWrap::Repeat);

  int Width() const { return _image.Width(); }
  int Height() const { return _image.Height(); }

  // Binds to the given unit, uploading first if needed. Needs a current context.
  void Bind(int unit) const;

 private:
  void Upload() const;

  Image _image;
  TextureWrap _wrap;
  mutable std::uint32_t _name = 0;
  mutable std::uint32_t _generation = 0;
};

}  // namespace engine
