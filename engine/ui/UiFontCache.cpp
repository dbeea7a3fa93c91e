/*
 * Rasterises glyphs the first time they are asked for, packs them in rows into one square texture
 * and remembers them by style, character and size. Glyph looks in the map first, then gets a face
 * from FaceFor, renders, finds room through Place and copies the pixels. Version goes up when the
 * texture's contents change, which tells a renderer to upload again. When there is no room left, a
 * flag is set and the reset waits for BeginFrame, so texture coordinates already handed out stay
 * right for the current frame.
 */
#include "engine/ui/UiFontCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr const char* kDefaultFonts[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

std::uint64_t GlyphKey(UiFontStyle style, char32_t codepoint, int pixelSize) {
  // The character takes the low 32 bits, the size the next 16 and the style those from bit 48 up,
  // which is why Load can pick out a style by shifting the key.
  return static_cast<std::uint64_t>(codepoint) | static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 32 |
         static_cast<std::uint64_t>(style) << 48;
}

}  // namespace

struct UiFontCache::Face {
  FT_Face face = nullptr;
  int pixelSize = 0;
  ~Face() {
    if (face) FT_Done_Face(face);
  }
  void SetSize(int size) {
    if (size != pixelSize) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    pixelSize = size;
  }
};

UiFontCache::UiFontCache(bool withPixels) : _pixels(withPixels ? static_cast<std::size_t>(Size) * Size : 0, 0) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    log::Error("[UiFontCache::UiFontCache] FreeType failed to start");
    return;
  }
  _library = library;
  // One white texel at the origin for untextured geometry drawn with this texture.
  if (!_pixels.empty()) _pixels[0] = 255;
  // Packing starts at column 2, which keeps the white texel and a gap beside it free of glyphs.
  _shelfX = 2;
}

UiFontCache::~UiFontCache() {
  // Faces belong to the library, so they have to be released before it is shut down.
  for (auto& face : _faces) face.reset();
  if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

bool UiFontCache::Load(UiFontStyle style, const std::string& path) {
  if (!_library) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &face) != 0) {
    log::Warning("[UiFontCache::Load] Cannot open font '{0}'", path);
    return false;
  }
  auto entry = std::make_unique<Face>();
  entry->face = face;
  _faces[static_cast<int>(style)] = std::move(entry);
  // Glyphs cached from the style's previous face are dropped so they are rendered anew from this
  // one.
  std::erase_if(_glyphs, [style](const auto& g) { return (g.first >> 48) == static_cast<std::uint64_t>(style); });
  return true;
}

bool UiFontCache::HasFont(UiFontStyle style) const { return _faces[static_cast<int>(style)] != nullptr; }

UiFontCache::Face* UiFontCache::FaceFor(UiFontStyle style) {
  const int index = static_cast<int>(style);
  if (!_faces[index]) {
    if (!_triedDefaults[index]) {
      // Set before loading, so a missing default font is tried and logged once per style rather
      // than for each glyph.
      _triedDefaults[index] = true;
      Load(style, kDefaultFonts[index]);
    }
  }
  if (_faces[index]) return _faces[index].get();
  // Bold borrows the regular face; the recursion ends there because regular has no further
  // fallback.
  return style == UiFontStyle::Bold ? FaceFor(UiFontStyle::Regular) : nullptr;
}

UiFontMetrics UiFontCache::Metrics(UiFontStyle style, int pixelSize) {
  Face* face = FaceFor(style);
  if (!face) return {pixelSize * 0.76f, pixelSize * -0.24f, pixelSize * 1.17f};
  face->SetSize(pixelSize);
  const FT_Size_Metrics& m = face->face->size->metrics;
  // FreeType gives these in 64ths of a pixel, so 1216 means 19 pixels.
  return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

bool UiFontCache::Place(int width, int height, int& x, int& y) {
  constexpr int kPad = 1;
  // A glyph that does not fit in the row starts a new one below the tallest glyph so far: at
  // column 1000, a width of 30 plus padding reaches 1031, past 1024.
  if (_shelfX + width + kPad > Size) {
    _shelfX = 0;
    _shelfY += _shelfHeight + kPad;
    _shelfHeight = 0;
  }
  if (_shelfY + height + kPad > Size) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += width + kPad;
  _shelfHeight = std::max(_shelfHeight, height);
  return true;
}

const UiGlyph& UiFontCache::Glyph(UiFontStyle style, char32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const std::uint64_t key = GlyphKey(style, codepoint, pixelSize);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  UiGlyph glyph;
  Face* face = FaceFor(style);
  if (!face) {
    glyph.advance = codepoint == U' ' ? pixelSize * 0.32f : pixelSize * 0.6f;
    // Fallbacks and failures are cached too, so they are not retried on every call.
    return _glyphs[key] = glyph;
  }
  face->SetSize(pixelSize);
  if (FT_Load_Char(face->face, codepoint, FT_LOAD_RENDER) != 0) return _glyphs[key] = glyph;
  const FT_GlyphSlot slot = face->face->glyph;
  glyph.advance = slot->advance.x / 64.0f;
  glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
  const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
  int x = 0, y = 0;
  if (w > 0 && h > 0) {
    if (!Place(w, h, x, y)) {
      // Full: this glyph stays blank for the frame and the texture restarts next frame.
      _full = true;
      glyph.bearing = {};
      return _glyphs[key] = glyph;
    }
    for (int row = 0; row < h && !_pixels.empty(); ++row)
      std::memcpy(&_pixels[static_cast<std::size_t>(y + row) * Size + x], slot->bitmap.buffer + row * slot->bitmap.pitch,
                  static_cast<std::size_t>(w));
    glyph.size = {w, h};
    // Bitmap rows run downwards, so uvMin takes the bottom row: a 10 by 12 glyph placed at (2, 0)
    // has v 12/1024 in uvMin and 0 in uvMax.
    glyph.uvMin = {static_cast<float>(x) / Size, static_cast<float>(y + h) / Size};
    glyph.uvMax = {static_cast<float>(x + w) / Size, static_cast<float>(y) / Size};
    ++_version;
  }
  return _glyphs[key] = glyph;
}

void UiFontCache::BeginFrame() {
  if (!_full) return;
  log::Warning("[UiFontCache::BeginFrame] Glyph texture full, starting over");
  _full = false;
  _glyphs.clear();
  std::fill(_pixels.begin(), _pixels.end(), 0);
  if (!_pixels.empty()) _pixels[0] = 255;
  _shelfX = 2;
  _shelfY = _shelfHeight = 0;
  ++_version;
}

}  // namespace engine
