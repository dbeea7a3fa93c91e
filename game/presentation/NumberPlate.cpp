/*
 * Produces plate pictures in three separate steps: choosing a car's text, drawing that text into
 * an image, and caching the image as a texture. Draw fills the paper, inks the border, then stamps
 * each character's dots as square blocks at the largest scale that fits. TextureOf calls Draw only
 * for a text it has not met before, so repeated plates cost one map lookup.
 */
#include "game/presentation/NumberPlate.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "engine/render/Texture.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

// Rows top to bottom, five columns each, '#' inked.
using Glyph = std::array<const char*, 7>;

// Returns a pointer into static tables, or null for a character without a glyph. Both tables are
// indexed by distance from '0' or 'A', so their entries must stay in character order.
const Glyph* GlyphOf(char c) {
  static const std::array<Glyph, 10> digits{{
      {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."},
      {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
      {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
      {"####.", "....#", "....#", ".###.", "....#", "....#", "####."},
      {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
      {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
      {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."},
      {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
      {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
      {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."},
  }};
  static const std::array<Glyph, 26> letters{{
      {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
      {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},
      {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},
      {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
      {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},
      {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},
      {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"},
      {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
      {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},
      {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},
      {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},
      {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},
      {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},
      {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"},
      {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
      {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},
      {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},
      {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
      {".####", "#....", "#....", ".###.", "....#", "....#", "####."},
      {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
      {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
      {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},
      {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},
      {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},
      {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},
      {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
  }};
  if (c >= '0' && c <= '9') return &digits[std::size_t(c - '0')];
  if (c >= 'A' && c <= 'Z') return &letters[std::size_t(c - 'A')];
  return nullptr;
}

}  // namespace

engine::Image NumberPlate::Draw(const std::string& text) {
  const engine::Color paper(0.96f, 0.96f, 0.92f), ink(0.08f, 0.09f, 0.16f);
  engine::Image image(kWidth, kHeight, paper);
  for (int x = 0; x < kWidth; ++x) image.SetPixel(x, 0, ink), image.SetPixel(x, kHeight - 1, ink);
  for (int y = 0; y < kHeight; ++y) image.SetPixel(0, y, ink), image.SetPixel(kWidth - 1, y, ink);
  // Counting an empty text as one character avoids a division by zero below; the drawing loop
  // still runs zero times and leaves a bare bordered plate.
  const int count = std::max(1, int(text.size()));
  // Each character is 5 dots and one gap wide.
  const int scale = std::clamp((kWidth - 10) / (6 * count), 1, 3);
  // The last character needs no gap after it, hence the subtraction. Six characters as in "SL 007"
  // give scale 118 / 36 = 3, width 6 * 18 - 3 = 105 and left 11, with top at (32 - 21) / 2 = 5.
  // Seven characters drop to scale 2 and a width of 82.
  const int width = count * 6 * scale - scale;
  const int left = (kWidth - width) / 2, top = (kHeight - 7 * scale) / 2;
  for (int i = 0; i < int(text.size()); ++i) {
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    const Glyph* glyph = GlyphOf(char(std::toupper(static_cast<unsigned char>(text[std::size_t(i)]))));
    // Positions come from the index i, so a skipped character still leaves its blank cell. Text is
    // read byte by byte, so a multi-byte character leaves several.
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if ((*glyph)[std::size_t(row)][col] != '#') continue;
        // Each inked dot becomes a block of scale by scale pixels.
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx)
            image.SetPixel(left + (i * 6 + col) * scale + dx, top + row * scale + dy, ink);
      }
  }
  return image;
}

std::shared_ptr<engine::Texture> NumberPlate::TextureOf(const std::string& text) {
  auto& textures = LastingState<std::map<std::string, std::shared_ptr<engine::Texture>>>();
  // Looking up a new text inserts an empty pointer, and the reference lets the next line fill that
  // same entry. The key is the text as given, so "ab" and "AB" are cached separately although they
  // draw alike.
  auto& texture = textures[text];
  if (!texture) texture = std::make_shared<engine::Texture>(Draw(text), engine::TextureWrap::Clamp);
  return texture;
}

std::string NumberPlate::TextOfCar(int carId) {
  // A car missing from the catalog, one without customization and one with an empty number all
  // fall through to the generated text.
  if (const CarItem* car = GameCatalogs::Instance().Car().Items().Find(carId))
    if (car->Customization && !car->Customization->Number.empty()) return car->Customization->Number;
  // The id is padded to at least three digits and never cut: 7 gives "SL 007", 1234 gives "SL
  // 1234".
  return fmt::format("SL {:03}", carId);
}

}  // namespace game
