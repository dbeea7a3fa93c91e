/*
 * Places parsed text elements in a rectangle: it fills lines in reading order, breaking them at
 * the width, then reorders the lines of paragraphs with right-to-left letters, measures each line
 * and emits quads from the top line down. Work is done in pixels with y upward, and results are
 * divided by the pixels per unit at the end. Wrapping must come before reordering, since it relies
 * on the last space in reading order. Items point into the caller's elements, while quads copy the
 * colour and sprite name, so the result can outlive them.
 */
#include "engine/ui/UiTextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/BidiText.hpp"
#include "engine/ui/UiFontCache.hpp"

namespace engine {
namespace {

struct Item {
  const RichTextElement* element;
  int pixelSize;
  float x = 0;        // pixels from the line's start
  float advance = 0;  // pixels
  char32_t codepoint = 0;  // the element's, or its mirror image in right-to-left runs
};

struct Line {
  std::vector<Item> items;
  float width = 0;
  float ascender = 0, descender = 0, height = 0;
  std::size_t paragraph = 0;
};

// Rounded to whole pixels and at least 1: size 18 at 1.5 pixels per unit gives 27.
int PixelSize(float size, float ppu) { return std::max(1, static_cast<int>(std::lround(size * ppu))); }

bool IsSpace(const Item& item) {
  return item.element->kind == RichTextElement::Kind::Glyph && item.element->codepoint == U' ';
}

// Each paragraph's letters, to tell whether it reads right to left.
struct ParagraphDirection {
  bool mixed = false;  // has right-to-left letters: its lines are reordered
  bool rightToLeft = false;
};

// Gives one entry per line break plus one for the text after the last, matching the paragraph
// numbers Layout counts, so each line finds its entry.
std::vector<ParagraphDirection> ParagraphDirections(const std::vector<RichTextElement>& elements) {
  std::vector<ParagraphDirection> paragraphs;
  std::u32string text;
  auto close = [&] {
    paragraphs.push_back({BidiText::HasRightToLeft(text), BidiText::StartsRightToLeft(text)});
    text.clear();
  };
  for (const RichTextElement& e : elements) {
    if (e.kind == RichTextElement::Kind::LineBreak) close();
    else if (e.kind == RichTextElement::Kind::Glyph) text += e.codepoint;
  }
  close();
  return paragraphs;
}

// Wrapping ran in reading order; this puts one line into drawing order.
void ReorderLine(Line& line, bool rightToLeft) {
  const bool endsWithBreak = !line.items.empty() && line.items.back().element->kind == RichTextElement::Kind::LineBreak;
  std::vector<Item> items(line.items.begin(), line.items.end() - (endsWithBreak ? 1 : 0));
  while (!items.empty() && IsSpace(items.back())) items.pop_back();
  // One character per item, with a placeholder for sprites, so the indices that come back fit the
  // items.
  std::u32string text;
  for (const Item& item : items)
    text += item.element->kind == RichTextElement::Kind::Glyph ? item.element->codepoint : U'\uFFFC';
  const BidiText::Order order = BidiText::Reorder(text, rightToLeft);
  std::vector<Item> drawn;
  drawn.reserve(line.items.size());
  float x = 0;
  for (std::size_t index : order.visual) {
    Item item = items[index];
    // Odd levels run right to left, where paired signs such as brackets need their mirror image.
    if (order.levels[index] % 2 == 1) item.codepoint = BidiText::Mirrored(item.codepoint);
    item.x = x;
    x += item.advance;
    drawn.push_back(item);
  }
  if (endsWithBreak) drawn.push_back({line.items.back().element, line.items.back().pixelSize, x, 0, 0});
  line.items = std::move(drawn);
  line.width = x;
}

}  // namespace

UiTextLayoutResult UiTextLayout::Layout(const std::vector<RichTextElement>& elements, UiFontCache& fonts,
                                        const UiTextLayoutSettings& s) {
  const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
  const float maxWidth = s.wrap ? s.rect.width * ppu : 0;
  auto style = [](const RichTextElement& e) { return e.bold ? UiFontStyle::Bold : UiFontStyle::Regular; };

  std::vector<Line> lines(1);
  std::size_t paragraph = 0;
  bool brokeWord = false;
  std::size_t lastSpace = 0;  // index+1 into the line's items of the last space, 0 when none
  for (const RichTextElement& e : elements) {
    Line* line = &lines.back();
    if (e.kind == RichTextElement::Kind::LineBreak) {
      line->items.push_back({&e, PixelSize(e.size, ppu), line->width, 0, 0});
      lines.emplace_back().paragraph = ++paragraph;
      lastSpace = 0;
      continue;
    }
    Item item{&e, PixelSize(e.size, ppu), 0, 0, e.codepoint};
    if (e.kind == RichTextElement::Kind::Sprite) item.advance = item.pixelSize * 1.1f;
    else if (!BidiText::IsInvisibleControl(e.codepoint))
      item.advance = fonts.Glyph(style(e), e.codepoint, item.pixelSize).advance;
    const bool space = IsSpace(item);
    // Spaces may hang over the edge, and the first item on a line always stays, so even a very
    // narrow rectangle makes progress.
    if (maxWidth > 0 && !space && line->width + item.advance > maxWidth && !line->items.empty()) {
      // Move the unfinished word to a new line, or break inside a word that fills a line alone.
      Line next;
      next.paragraph = paragraph;
      // If "ab cd" just fits and an "e" follows, lastSpace is 3: the items from index 3, "cd",
      // move down and the first line shrinks to the 2 items of "ab".
      if (lastSpace > 0) {
        next.items.assign(line->items.begin() + static_cast<std::ptrdiff_t>(lastSpace), line->items.end());
        line->items.resize(lastSpace - 1);  // the space itself goes
      } else {
        // Only a line with no space to break at is cut inside a word; UiText's best fit rejects
        // such a size.
        brokeWord = true;
      }
      lines.push_back(std::move(next));
      // Growing the vector may move its lines, so the pointer is fetched again; the moved items
      // are then measured from zero.
      line = &lines.back();
      float x = 0;
      for (Item& moved : line->items) moved.x = x, x += moved.advance;
      line->width = x;
      lastSpace = 0;
    }
    item.x = line->width;
    line->width += item.advance;
    line->items.push_back(item);
    if (space) lastSpace = line->items.size();
  }

  const std::vector<ParagraphDirection> directions = ParagraphDirections(elements);
  UiTextLayoutResult result;
  result.brokeWord = brokeWord;
  float totalHeight = 0, widest = 0;
  for (Line& line : lines) {
    if (directions[line.paragraph].mixed) ReorderLine(line, directions[line.paragraph].rightToLeft);
    // Measured anew as the furthest right edge, because wrapping may have taken items away. A
    // space that is the line's last item is not counted, so it does not shift centred text.
    line.width = 0;
    for (const Item& item : line.items)
      if (!IsSpace(item) || &item != &line.items.back()) line.width = std::max(line.width, item.x + item.advance);
    int biggest = 0;
    for (const Item& item : line.items) biggest = std::max(biggest, item.pixelSize);
    if (biggest == 0) biggest = PixelSize(elements.empty() ? 0 : elements.back().size, ppu);
    for (const Item& item : line.items) {
      const UiFontMetrics m = fonts.Metrics(style(*item.element), item.pixelSize);
      line.ascender = std::max(line.ascender, m.ascender);
      line.descender = std::min(line.descender, m.descender);
      line.height = std::max(line.height, m.lineHeight * s.lineSpacing);
    }
    if (line.items.empty()) {
      const UiFontMetrics m = fonts.Metrics(UiFontStyle::Regular, biggest);
      line.ascender = m.ascender, line.descender = m.descender, line.height = m.lineHeight * s.lineSpacing;
    }
    totalHeight += line.height;
    widest = std::max(widest, line.width);
  }
  // A trailing line break's empty line counts; a text without any element has no lines.
  result.lineCount = elements.empty() ? 0 : static_cast<int>(lines.size());
  if (elements.empty()) totalHeight = 0;
  result.size = {widest / ppu, totalHeight / ppu};

  // The alignment is read as a 3 by 3 grid: value 5 is column 2 and row 1, which is right and
  // middle.
  const int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  const float rectTop = s.rect.YMax() * ppu, rectHeight = s.rect.height * ppu;
  // At one pixel per unit, a 100 high rectangle at 0 with 40 of text gives a top of 100, 70 or 40
  // for the three rows.
  float top = row == 0 ? rectTop : row == 1 ? rectTop - (rectHeight - totalHeight) * 0.5f : s.rect.y * ppu + totalHeight;
  top = std::round(top);
  for (const Line& line : lines) {
    const float free = s.rect.width * ppu - line.width;
    const float left = std::round(s.rect.x * ppu + (column == 0 ? 0 : column == 1 ? free * 0.5f : free));
    // Centre the glyph box in the line's height, then sit on the baseline.
    const float baseline = std::round(top - (line.height - (line.ascender - line.descender)) * 0.5f - line.ascender);
    for (const Item& item : line.items) {
      const RichTextElement& e = *item.element;
      if (e.kind == RichTextElement::Kind::Sprite) {
        const float size = static_cast<float>(item.pixelSize);
        // The advance was 1.1 times the size, so this leaves a twentieth of the size free on each
        // side.
        const UiRect r{left + item.x + size * 0.05f, baseline - size * 0.12f, size, size};
        result.quads.push_back({{r.x / ppu, r.y / ppu, r.width / ppu, r.height / ppu}, {}, {}, e.color, e.sprite});
      } else if (e.kind == RichTextElement::Kind::Glyph && !BidiText::IsInvisibleControl(e.codepoint)) {
        const UiGlyph& g = fonts.Glyph(style(e), item.codepoint, item.pixelSize);
        if (g.size.x <= 0) continue;
        const UiRect r{left + item.x + g.bearing.x, baseline + g.bearing.y - g.size.y, g.size.x, g.size.y};
        result.quads.push_back({{r.x / ppu, r.y / ppu, r.width / ppu, r.height / ppu}, g.uvMin, g.uvMax, e.color, {}});
      }
    }
    // Overwritten for each line, so it ends as the right edge and baseline of the last one.
    result.end = {(left + line.width) / ppu, baseline / ppu};
    top -= line.height;
  }
  return result;
}

}  // namespace engine
