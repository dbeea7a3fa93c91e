/*
 * Turns marked-up text into a flat list of elements in which each glyph carries its own colour,
 * size and weight, so whoever reads the list needs no knowledge of tags. Parse walks the text
 * front to back and hands each tag body to ApplyTag, which either changes the State that later
 * glyphs copy from or appends an element itself. A refused tag falls back to ordinary characters.
 * StripTags runs the same parse and keeps only characters and line breaks.
 */
#include "engine/ui/RichText.hpp"

#include <charconv>
#include <optional>

#include "engine/core/Utf8.hpp"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  // Only a matching pair of quotes is removed; the length check keeps a lone quote from counting
  // as both ends.
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> ParseNumber(std::string_view s) {
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be a number, so an empty string and `12abc` are both refused.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Attributes of a tag body such as `sprite name="T_Cash" color=#00FFBF`.
std::optional<std::string_view> Attribute(std::string_view body, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = body.find(name, pos)) != std::string_view::npos) {
    // The name must begin a word and be followed by '=', so looking for `name` passes over
    // `filename=x` and goes on searching behind it.
    const bool startsWord = pos == 0 || body[pos - 1] == ' ';
    std::size_t eq = pos + name.size();
    while (eq < body.size() && body[eq] == ' ') ++eq;
    if (startsWord && eq < body.size() && body[eq] == '=') {
      std::size_t start = eq + 1;
      while (start < body.size() && body[start] == ' ') ++start;
      std::size_t end = start;
      if (start < body.size() && (body[start] == '"' || body[start] == '\'')) {
        end = body.find(body[start], start + 1);
        // A quote that is never closed makes the attribute count as absent.
        if (end == std::string_view::npos) return std::nullopt;
        return body.substr(start + 1, end - start - 1);
      }
      while (end < body.size() && body[end] != ' ') ++end;
      return body.substr(start, end - start);
    }
    pos += name.size();
  }
  return std::nullopt;
}

// The formatting in force at the current position. The bottom entry of each stack is the label's
// own value and is never popped, so back() is valid throughout. Bold is a depth, so in
// `<b><b>x</b>y</b>` the y is still bold.
struct State {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
};

// Applies one tag; false when it is not a tag we know (then it is shown as text).
bool ApplyTag(std::string_view body, State& st, float baseSize, std::vector<RichTextElement>& out) {
  body = Trim(body);
  // Matches only when '=' directly follows the prefix, so `colorful=x` is not taken for a colour
  // tag.
  auto value = [&](std::string_view prefix) -> std::optional<std::string_view> {
    if (body.size() > prefix.size() && body.substr(0, prefix.size()) == prefix && body[prefix.size()] == '=')
      return Unquote(body.substr(prefix.size() + 1));
    return std::nullopt;
  };
  if (body == "br") {
    RichTextElement e;
    e.kind = RichTextElement::Kind::LineBreak;
    e.size = st.sizes.back();
    out.push_back(e);
    return true;
  }
  if (body == "b") return ++st.bold, true;
  if (body == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
  if (body == "/color") {
    if (st.colors.size() > 1) st.colors.pop_back();
    return true;
  }
  if (body == "/size") {
    if (st.sizes.size() > 1) st.sizes.pop_back();
    return true;
  }
  if (auto v = value("color")) {
    Color c;
    // Refused before anything is pushed, so a bad colour leaves the state as it was.
    if (!Color::FromHtml(*v, c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (auto v = value("size")) {
    std::string_view s = *v;
    float size = 0;
    if (!s.empty() && s.back() == '%') {
      auto n = ParseNumber(s.substr(0, s.size() - 1));
      if (!n) return false;
      // A percentage refers to the label's base size, not to the enclosing tag: with base 40,
      // `150%` gives 60 even inside `<size=20>`.
      size = baseSize * *n / 100;
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
      // from_chars accepts no leading '+', so the sign is cut off and applied by hand: `+10`
      // inside size 40 gives 50.
      auto n = ParseNumber(s.substr(1));
      if (!n) return false;
      size = st.sizes.back() + (s.front() == '+' ? *n : -*n);
    } else {
      auto n = ParseNumber(s.substr(0, s.size() - (s.ends_with("px") ? 2 : 0)));
      if (!n) return false;
      size = *n;
    }
    // Keeps sizes positive: `-50` inside size 40 would be -10 and becomes 1.
    st.sizes.push_back(size > 0 ? size : 1);
    return true;
  }
  if (body.starts_with("sprite")) {
    RichTextElement e;
    e.kind = RichTextElement::Kind::Sprite;
    e.size = st.sizes.back();
    // Icons ignore the surrounding text colour; only their own attribute tints them, and an
    // unreadable one leaves them white.
    e.color = Color::White();
    if (auto name = Attribute(body, "name")) {
      e.sprite = std::string(*name);
    } else if (body.size() > 6 && body[6] == '=') {
      e.sprite = std::string(Unquote(body.substr(7)));
    } else {
      return false;
    }
    if (auto color = Attribute(body, "color")) {
      Color c;
      if (Color::FromHtml(*color, c)) e.color = c;
    }
    out.push_back(std::move(e));
    return true;
  }
  return false;
}

}  // namespace

std::vector<RichTextElement> RichText::Parse(std::string_view text, const Color& color, float size, bool bold,
                                             bool tags) {
  std::vector<RichTextElement> out;
  State st{{color}, {size}, bold ? 1 : 0};
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (tags && text[pos] == '<') {
      const std::size_t close = text.find('>', pos + 1);
      // A second '<' before the '>' means the first one is plain text: in `a < b <b>c</b>` the
      // lone '<' is shown and the bold tag still works.
      const std::size_t nextOpen = text.find('<', pos + 1);
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
          ApplyTag(text.substr(pos + 1, close - pos - 1), st, size, out)) {
        pos = close + 1;
        continue;
      }
    }
    const char32_t cp = utf8::Next(text, pos);
    // Dropped so that "\r\n" gives a single line break.
    if (cp == U'\r') continue;
    RichTextElement e;
    e.kind = cp == U'\n' ? RichTextElement::Kind::LineBreak : RichTextElement::Kind::Glyph;
    e.codepoint = cp;
    e.color = st.colors.back();
    e.size = st.sizes.back();
    e.bold = st.bold > 0;
    out.push_back(e);
  }
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const auto& e : Parse(text, Color::White(), 1, false)) {
    if (e.kind == RichTextElement::Kind::Glyph) utf8::Append(out, e.codepoint);
    if (e.kind == RichTextElement::Kind::LineBreak) out += '\n';
  }
  return out;
}

}  // namespace engine
