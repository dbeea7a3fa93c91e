/*
 * Uploads what changed in the sprite atlas and glyph texture, then draws a whole UI list from one
 * vertex and one index buffer. The constructor builds the shader program and the vertex layout; if
 * that fails the program stays 0, and Draw returns at once. Each Draw brings both textures up to
 * date, sends the list's geometry and walks its commands in order, setting scissor, texture and
 * uniforms for each. Impl carries what lasts between frames: the GL objects, the glyph version
 * last uploaded and how many sprites the page already holds.
 */
#include "engine/ui/UiGlRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/core/Log.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiFontCache.hpp"

namespace engine {
namespace {

// Positions arrive in pixels from the top left and are mapped to GL's -1 to 1 range with y
// flipped: on a 1920 by 1080 screen, (960, 0) becomes (0, 1), the middle of the top edge.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uUvScale;  // the sprite page may hold only the atlas's upper rows
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvScale;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// Glyph textures hold coverage only; sprites are straight-alpha RGBA.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

GLuint Compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log::Error("[UiGlRenderer::Compile] {0}", info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The version starts at 0 and the font cache's at 1, so the first comparison finds a difference
// and uploads.
struct Texture {
  GLuint id = 0;
  std::uint64_t version = 0;
};

}  // namespace

struct UiGlRenderer::Impl {
  GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
  GLint screenLocation = -1, alphaOnlyLocation = -1, textureLocation = -1, uvScaleLocation = -1;
  Texture sprites, glyphs;

  const SpriteAtlas* atlas = nullptr;  // the one whose sprites the texture holds
  std::size_t spritesUploaded = 0;      // of its painted sprites
  int spriteRows = 0;                   // of the atlas the page holds

  static void Create(Texture& texture, int width, int height, bool alpha) {
    // The name is made once and later calls allocate new storage under it. The old contents are
    // lost, so the caller has to upload everything again.
    if (!texture.id) glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  }

  void UploadGlyphs(const UiFontCache& cache) {
    if (!glyphs.id) Create(glyphs, UiFontCache::Size, UiFontCache::Size, true);
    // A cache without pixels still gets a texture but nothing is copied into it, since there is no
    // data to read.
    if (glyphs.version == cache.Version() || cache.Pixels().empty()) return;
    glBindTexture(GL_TEXTURE_2D, glyphs.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, UiFontCache::Size, UiFontCache::Size, GL_RED, GL_UNSIGNED_BYTE,
                    cache.Pixels().data());
    glyphs.version = cache.Version();
  }

  // Only the sprites painted since the last frame go up; texels between
  // sprites are never sampled, so the page starts out undefined. The page
  // grows in steps of rows as the atlas fills, most of which it never does.
  void UploadSprites(const SpriteAtlas& current) {
    constexpr int kRowStep = 128;
    // Another atlas has other sprites at the same places, so its list is uploaded from the start.
    if (atlas != &current) spritesUploaded = 0;
    atlas = &current;
    const auto& painted = current.Painted();
    // Starting from the current height means the page never shrinks, and only sprites not yet
    // uploaded need checking. Heights round up to the step: a sprite at y 100 and 40 high ends at
    // 140, which gives 256 rows.
    int rows = std::max(spriteRows, kRowStep);
    for (std::size_t i = spritesUploaded; i < painted.size(); ++i)
      rows = std::max(rows, (painted[i].y + painted[i].height + kRowStep - 1) / kRowStep * kRowStep);
    rows = std::min(rows, SpriteAtlas::Size);
    if (!sprites.id || rows != spriteRows) {
      Create(sprites, SpriteAtlas::Size, rows, false);
      spriteRows = rows;
      // The new storage is empty, so sprites uploaded earlier have to go up again as well.
      spritesUploaded = 0;
    }
    if (spritesUploaded >= painted.size()) return;
    glBindTexture(GL_TEXTURE_2D, sprites.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The counter doubles as an index into the painted list, which works as long as sprites are
    // only added at its end.
    for (; spritesUploaded < painted.size(); ++spritesUploaded) {
      const SpritePixels& p = painted[spritesUploaded];
      glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    }
  }
};

UiGlRenderer::UiGlRenderer() : _impl(std::make_unique<Impl>()) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
  if (!vs || !fs) return;
  Impl& m = *_impl;
  m.program = glCreateProgram();
  glAttachShader(m.program, vs);
  glAttachShader(m.program, fs);
  glLinkProgram(m.program);
  // GL keeps attached shaders alive until the program goes, so they can be marked for deletion
  // now.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(m.program, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::Error("[UiGlRenderer::UiGlRenderer] UI shader failed to link");
    glDeleteProgram(m.program);
    m.program = 0;
    return;
  }
  m.screenLocation = glGetUniformLocation(m.program, "uScreen");
  m.alphaOnlyLocation = glGetUniformLocation(m.program, "uAlphaOnly");
  m.textureLocation = glGetUniformLocation(m.program, "uTexture");
  m.uvScaleLocation = glGetUniformLocation(m.program, "uUvScale");
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  // The vertex array remembers the index buffer and, for each attribute, the vertex buffer bound
  // when its pointer is set. Both buffers must therefore be bound before the attribute calls.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // The normalised flag turns each byte into 0 to 1, so the packed colour reaches the shader as a
  // vec4.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  glBindVertexArray(0);
}

UiGlRenderer::~UiGlRenderer() {
  Impl& m = *_impl;
  if (m.sprites.id) glDeleteTextures(1, &m.sprites.id);
  if (m.glyphs.id) glDeleteTextures(1, &m.glyphs.id);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.program) glDeleteProgram(m.program);
}

bool UiGlRenderer::Ready() const { return _impl->program != 0; }

void UiGlRenderer::Draw(const UiDrawList& list, const SpriteAtlas& sprites, const UiFontCache& glyphs, int width,
                        int height) {
  Impl& m = *_impl;
  // Skipping the uploads here loses nothing, because the sprite count and glyph version still show
  // what is outstanding at the next Draw.
  if (!m.program || list.Commands().empty()) return;
  m.UploadSprites(sprites);
  m.UploadGlyphs(glyphs);

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so the framebuffer's alpha builds up as coverage. Half-transparent
  // over opaque gives 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75 and leave a
  // see-through patch.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(m.program);
  glUniform2f(m.screenLocation, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(m.textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
               list.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
               list.Indices().data(), GL_STREAM_DRAW);
  for (const UiDrawCommand& command : list.Commands()) {
    if (command.indexCount == 0) continue;
    // Scissor boxes count from the bottom left in GL.
    const UiRect c = command.clip.Intersect({0, 0, static_cast<float>(width), static_cast<float>(height)});
    // A clip wholly outside the framebuffer leaves nothing to draw.
    if (c.Empty()) continue;
    // The clip's lower edge becomes the box's origin: in a 600 pixel high framebuffer, a clip from
    // y 100 to 150 starts at 450.
    glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(height - c.YMax())),
              static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
    const bool glyph = command.texture == UiTexture::Glyphs;
    glBindTexture(GL_TEXTURE_2D, glyph ? m.glyphs.id : m.sprites.id);
    glUniform1i(m.alphaOnlyLocation, glyph ? 1 : 0);
    // Sprite coordinates are relative to the full atlas, but the page may be shorter. If it holds
    // a quarter of the rows, v is multiplied by 4, so 0.1 becomes 0.4.
    glUniform2f(m.uvScaleLocation, 1.0f, glyph ? 1.0f : float(SpriteAtlas::Size) / float(m.spriteRows));
    // With an index buffer bound, the last argument is a byte offset, so first index 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
  }
  // Blending stays on, depth testing and culling stay off and the viewport stays as set, so later
  // drawing has to choose its own.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glUseProgram(0);
}

}  // namespace engine
