#pragma once
// Glyphs of the UI fonts rasterised by FreeType on demand into one alpha
// texture. Without a font file the metrics fall back to fixed proportions and
// nothing is drawn, so layout still works on machines without fonts.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class UiFontStyle : std::uint8_t { Regular = 0, Bold = 1 };

struct UiGlyph {
  float advance = 0;        // pixels
  glm::vec2 bearing{0, 0};  // left edge and top edge above the baseline, pixels
  glm::vec2 size{0, 0};     // bitmap pixels
  glm::vec2 uvMin{0, 0}, uvMax{0, 0};
};

struct UiFontMetrics {
  float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class UiFontCache {
 public:
  static constexpr int Size = 1024;

  // Without pixels (a headless run draws nothing) glyphs keep their metrics and places only.
  explicit UiFontCache(bool withPixels = true);
  ~UiFontCache();
  UiFontCache(const UiFontCache&) = delete;
  UiFontCache& operator=(const UiFontCache&) = delete;

  // DejaVu Sans from the system's font folder unless told otherwise.
  bool Load(UiFontStyle style, const std::string& path);
  bool HasFont(UiFontStyle style) const;

  const UiGlyph& Glyph(UiFontStyle style, char32_t codepoint, int pixelSize);
  UiFontMetrics Metrics(UiFontStyle style, int pixelSize);

  const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
  std::uint64_t Version() const { return _version; }
  // Starts over with an empty texture when it filled up during the last frame.
  void BeginFrame();

 private:
  struct Face;
  Face* FaceFor(UiFontStyle style);
  bool Place(int width, int height, int& x, int& y);

  void* _library = nullptr;  // FT_Library
  std::unique_ptr<Face> _faces[2];
  std::unordered_map<std::uint64_t, UiGlyph> _glyphs;
  std::vector<std::uint8_t> _pixels;
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _full = false;
  bool _triedDefaults[2] = {false, false};
  std::uint64_t _version = 1;
};

}  // namespace engine
