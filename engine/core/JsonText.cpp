/*
 * Parses JSON text with a depth limit and turns positions in that text into line and column for
 * messages. ParseText scans the nesting first, then runs the library parser, and converts a
 * failure's byte offset through Place. PlaceOf serves values that parsed but turned out wrong:
 * OffsetOf walks the raw text again with a Cursor, following the pointer token by token, and Place
 * counts lines up to the offset it finds. No state is kept between calls, so the caller must pass
 * the same text that was parsed.
 */
#include "engine/core/JsonText.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace engine::json {
namespace {

// The first bracket that opens deeper than kMaxDepth, or npos. Linear, and blind
// to everything but strings, so it runs before the parser ever recurses.
std::size_t TooDeepAt(std::string_view text) {
  // Surplus closing brackets take this below zero. That does no harm, since the parser stops at
  // the first of them before any later nesting matters.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so the \" in "a\"[" does not end the string and the
      // bracket after it is not counted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64, the 64th open bracket passes and the offset of the 65th is returned.
      if (++depth > kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

// The parser's own text without its "[json.exception...] parse error at line 1, column 2: " prefix.
std::string Reason(const char* what) {
  std::string_view text(what);
  // The colon is searched for only after "column ", so an earlier one can't cut the text short. A
  // message without that prefix is returned whole.
  if (auto column = text.find("column "); column != std::string_view::npos) {
    if (auto colon = text.find(": ", column); colon != std::string_view::npos) return std::string(text.substr(colon + 2));
  }
  return std::string(text);
}

// A minimal walk over valid JSON: just enough to follow a pointer.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}
  // Byte offset of the next unread character. An unterminated string can push it past the end, so
  // reads compare it with the text size first.
  std::size_t at = 0;

  void SkipSpace() {
    while (at < _text.size() && (_text[at] == ' ' || _text[at] == '\t' || _text[at] == '\n' || _text[at] == '\r')) ++at;
  }
  // When `c` is not next, only white space is consumed. Callers use this for optional commas:
  // after the last member the call simply does nothing.
  bool Eat(char c) {
    SkipSpace();
    if (at < _text.size() && _text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // A string at the cursor, escapes of one character decoded (enough to compare member names).
  std::string String() {
    std::string out;
    ++at;  // opening quote
    while (at < _text.size() && _text[at] != '"') {
      if (_text[at] == '\\' && at + 1 < _text.size()) {
        ++at;
        const char e = _text[at];
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e;
      } else {
        out += _text[at];
      }
      ++at;
    }
    ++at;  // closing quote
    return out;
  }
  // Leaves the cursor just behind the value, before any comma.
  void SkipValue() {
    SkipSpace();
    if (at >= _text.size()) return;
    if (_text[at] == '"') {
      String();
      return;
    }
    if (_text[at] == '[' || _text[at] == '{') {
      // The opening bracket raises depth to 1 and the loop returns when it falls back to 0. In
      // [1,{"a":2}] depth runs 1, 2, 1, 0. Strings go through String(), so brackets inside them
      // don't count.
      for (int depth = 0; at < _text.size();) {
        const char c = _text[at];
        if (c == '"') {
          String();
          continue;
        }
        ++at;
        if (c == '[' || c == '{') ++depth;
        else if ((c == ']' || c == '}') && --depth == 0) return;
      }
      return;
    }
    // A number or a literal.
    while (at < _text.size() && std::string_view(",]} \t\r\n").find(_text[at]) == std::string_view::npos) ++at;
  }
  char Peek() {
    SkipSpace();
    return at < _text.size() ? _text[at] : '\0';
  }

 private:
  std::string_view _text;
};

// Decodes in a single pass from left to right, so "~01" becomes "~1". Replacing "~0" first and
// "~1" afterwards would wrongly turn it into "/".
std::string Unescape(std::string_view token) {
  std::string out;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '~' && i + 1 < token.size()) {
      out += token[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      out += token[i];
    }
  }
  return out;
}

// The offset of the value at `pointer`, or npos.
std::size_t OffsetOf(std::string_view text, std::string_view pointer) {
  Cursor cursor(text);
  // The parser accepts a UTF-8 byte order mark, so the walk has to step over it before looking for
  // the root value.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") cursor.at = 3;
  std::size_t start = 0;
  // One round per token. For "/a/b" the first round takes "a" and moves start to 2, the second
  // takes "b" and ends at 4. An empty pointer skips the loop and yields the root value.
  while (start < pointer.size() && pointer[start] == '/') {
    const std::size_t end = std::min(pointer.find('/', start + 1), pointer.size());
    const std::string token = Unescape(pointer.substr(start + 1, end - start - 1));
    start = end;
    const char open = cursor.Peek();
    bool found = false;
    if (open == '{') {
      cursor.Eat('{');
      while (!found && cursor.Peek() == '"') {
        const std::string key = cursor.String();
        cursor.Eat(':');
        // The cursor now stands behind the colon, so the next round, or the final SkipSpace,
        // begins at this member's value.
        if (key == token) found = true;
        else {
          cursor.SkipValue();
          cursor.Eat(',');
        }
      }
    } else if (open == '[') {
      std::size_t index = 0;
      const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
      // The whole token must be a number: "2x", "-1" and an empty token name no list element.
      if (ec != std::errc() || ptr != token.data() + token.size()) return std::string_view::npos;
      cursor.Eat('[');
      // Stops at the closing bracket or the end of the text. For index 2 in [10,20] both elements
      // are skipped, "]" comes next, and the element counts as not found.
      for (std::size_t i = 0; i < index && cursor.Peek() != ']' && cursor.Peek() != '\0'; ++i) {
        cursor.SkipValue();
        cursor.Eat(',');
      }
      found = cursor.Peek() != ']' && cursor.Peek() != '\0';
    }
    if (!found) return std::string_view::npos;
  }
  cursor.SkipSpace();
  return cursor.at;
}

}  // namespace

// The inverse of Unescape: "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view name) {
  std::string out;
  for (char c : name) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
  return out;
}

std::string Place(std::string_view source, std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return fmt::format("{}:{}:{}", source, line, column);
}

bool ParseText(std::string_view text, std::string_view source, Json& out, std::string& error) {
  if (const std::size_t deep = TooDeepAt(text); deep != std::string_view::npos) {
    error = fmt::format("{}: nested deeper than {} levels", Place(source, text, deep), kMaxDepth);
    return false;
  }
  try {
    // The assignment happens only after parsing has succeeded, so `out` keeps its old value on
    // failure.
    out = Json::parse(text);
    return true;
  } catch (const Json::parse_error& e) {
    // `byte` counts from 1 and points at the last character read.
    error = fmt::format("{}: {}", Place(source, text, e.byte > 0 ? e.byte - 1 : 0), Reason(e.what()));
  } catch (const Json::exception& e) {
    // A number too large for a double: the message quotes it, which finds its place.
    const std::string_view what(e.what());
    // For a message ending in '1e999' the quoted number is looked up in the text. Without a pair
    // of quotes, open < close is false and the error names only the source.
    const auto open = what.find('\''), close = what.rfind('\'');
    const std::size_t at = open < close ? text.find(what.substr(open + 1, close - open - 1)) : std::string_view::npos;
    error = fmt::format("{}: {}", at == std::string_view::npos ? std::string(source) : Place(source, text, at),
                        what.substr(what.find(']') + 2));
  }
  return false;
}

std::string PlaceOf(std::string_view source, std::string_view text, std::string_view pointer) {
  const std::size_t offset = OffsetOf(text, pointer);
  return offset == std::string_view::npos ? std::string(source) : Place(source, text, offset);
}

}  // namespace engine::json
