#pragma once
#include <string>
#include <string_view>

namespace engine {

// Linear 0..1 components.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "grey", ...).
  static bool FromHtml(std::string_view text, Color& out);
  // "#RRGGBBAA", upper-case.
  std::string ToHtml() const;

  static Color Lerp(const Color& a, const Color& b, float t);
  friend bool operator==(const Color&, const Color&) = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
