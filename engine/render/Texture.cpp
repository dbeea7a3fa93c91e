#include "engine/render/Texture.hpp"

#include <epoxy/gl.h>

#include "engine/render/GlContext.hpp"
#include "engine/render/MipChain.hpp"

namespace engine {

Texture::Texture(Image image, TextureWrap wrap) : _image(std::move(image)), _wrap(wrap) {}

Texture::~Texture() {
  if (_name != 0 && gl::ContextAlive() && _generation == gl::ContextGeneration()) glDeleteTextures(1, &_name);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path, TextureWrap wrap) {
  Image image;
  if (!Image::LoadPng(path, image)) return nullptr;
  return std::make_shared<Texture>(std::move(image), wrap);
}

void Texture::Upload() const {
  glGenTextures(1, &_name);
  _generation = gl::ContextGeneration();
  glBindTexture(GL_TEXTURE_2D, _name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Image rows are top first; GL's v = 0 is the bottom row, so meshes use v down.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, _image.Width(), _image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               _image.Pixels().data());
  // Filtered here rather than by glGenerateMipmap: see MipChain.
  const std::vector<Image> levels = MipChain::Build(_image);
  for (std::size_t i = 0; i < levels.size(); ++i)
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_SRGB8_ALPHA8, levels[i].Width(), levels[i].Height(), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, levels[i].Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
  const GLint wrap = _wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // No anisotropic filtering: software GL stalls on it.
}

void Texture::Bind(int unit) const {
  // The unit first: an upload binds the texture, and on another unit it would replace what that unit holds (the shadow map).
  glActiveTexture(GL_TEXTURE0 + unit);
  if (_name == 0 || _generation != gl::ContextGeneration()) Upload();
  glBindTexture(GL_TEXTURE_2D, _name);
}

}  // namespace engine
