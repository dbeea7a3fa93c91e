/*
 * Converts colours between text and float components, and blends them. Text starting with '#' is
 * read as hex digits; other text is lowercased and looked up in a fixed name table. The output
 * colour is written only on success, so a caller can preset a default in it. Formatting always
 * writes alpha, and parsing accepts that eight-digit form, with components rounded to 8 bits.
 */
#include "engine/core/Color.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

// Names must be lower case here, since the lookup lowercases its input and then compares exactly.
// Alpha is left out and defaults to 1.
constexpr NamedColor kNames[] = {
    {"red", {1, 0, 0}},          {"cyan", {0, 1, 1}},         {"blue", {0, 0, 1}},
    {"darkblue", {0, 0, 0.627f}}, {"lightblue", {0.678f, 0.847f, 0.902f}},
    {"purple", {0.502f, 0, 0.502f}}, {"yellow", {1, 1, 0}},     {"lime", {0, 1, 0}},
    {"fuchsia", {1, 0, 1}},      {"white", {1, 1, 1}},        {"silver", {0.753f, 0.753f, 0.753f}},
    {"grey", {0.502f, 0.502f, 0.502f}}, {"gray", {0.502f, 0.502f, 0.502f}}, {"black", {0, 0, 0}},
    {"orange", {1, 0.647f, 0}},  {"brown", {0.647f, 0.165f, 0.165f}}, {"maroon", {0.502f, 0, 0}},
    {"green", {0, 0.502f, 0}},   {"olive", {0.502f, 0.502f, 0}}, {"navy", {0, 0, 0.502f}},
    {"teal", {0, 0.502f, 0.502f}}, {"aqua", {0, 1, 1}},        {"magenta", {1, 0, 1}},
};

}  // namespace

bool Color::FromHtml(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : kNames) {
      if (named.name == lower) {
        out = named.color;
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  // Rejects bad digits up front, so the helpers below never compute with HexDigit's -1.
  for (char c : hex) {
    if (HexDigit(c) < 0) return false;
  }
  auto pair = [&](std::size_t i) { return (HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
  // A single digit stands for itself doubled: times 17 turns 8 into 136 (0x88) and F into 255.
  auto single = [&](std::size_t i) { return HexDigit(hex[i]) * 17 / 255.0f; };
  switch (hex.size()) {
    case 3: out = {single(0), single(1), single(2), 1}; return true;
    case 4: out = {single(0), single(1), single(2), single(3)}; return true;
    case 6: out = {pair(0), pair(2), pair(4), 1}; return true;
    case 8: out = {pair(0), pair(2), pair(4), pair(6)}; return true;
    default: return false;
  }
}

std::string Color::ToHtml() const {
  // Clamping keeps a value such as 1.5 within two hex digits; 0.5 gives 127.5, which rounds to 128
  // and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
