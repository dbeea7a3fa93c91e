/*
 * Computes where the children of a group go, either one after another along an axis or in grid
 * cells. Both kinds collect the active children, place each from the group's upper left corner,
 * and only then compare the group's size with what the content needs. The return value tells the
 * layout pass whether the group resized itself and has to be placed again.
 */
#include "engine/ui/UiLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

STREETLINE_COMPONENT(HorizontalLayoutGroup);
STREETLINE_COMPONENT(VerticalLayoutGroup);
STREETLINE_COMPONENT(GridLayoutGroup);

namespace {

// Keeps the order of the hierarchy, which is the order of placement. Children without a
// RectTransform take no space.
std::vector<RectTransform*> ActiveChildren(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (Transform* child : self.GetTransform().Children())
    if (child->GetGameObject()->ActiveSelf())
      if (auto* rect = child->GetGameObject()->GetComponent<RectTransform>()) out.push_back(rect);
  return out;
}

// Puts a child's upper left corner at `topLeft` (relative to the group's upper left, y down).
void PlaceChild(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  const glm::vec2 pivot = child.Pivot();
  // Converts a corner with y down into a pivot position with y up: corner (10, 20), size (100, 50)
  // and a centred pivot give (60, -45).
  child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1 - pivot.y)});
}

}  // namespace

void UiLayoutGroup::Visit(Archive& a) {
  a.Field("_padding", _padding);
  a.Field("_spacing", _spacing);
  a.Field("_childAlignment", _childAlignment);
  a.Field("_controlChildSize", _controlChildSize);
  a.Field("_fitContent", _fitContent);
}

bool UiLinearLayoutGroup::ArrangeChildren(RectTransform& self) {
  const auto children = ActiveChildren(self);
  // These index the vectors, 0 for x and 1 for y, so the same code lays out rows and columns.
  const int main = _axis, cross = 1 - _axis;
  const glm::vec2 size = self.Rect().Size();
  const glm::vec2 start{_padding.x, _padding.z};
  const float crossSpace = size[cross] - (cross == 0 ? _padding.x + _padding.y : _padding.z + _padding.w);
  float cursor = start[main];
  for (RectTransform* child : children) {
    glm::vec2 childSize = child->Rect().Size();
    // A child whose rectangle is still zero is measured by its size delta instead.
    if (childSize == glm::vec2(0)) childSize = child->SizeDelta();
    if (_controlChildSize) childSize[cross] = crossSpace;
    glm::vec2 topLeft;
    topLeft[main] = cursor;
    // With 200 units of space and a child of 80, alignments 0, 1 and 2 shift it by 0, 60 and 120.
    topLeft[cross] = start[cross] + (crossSpace - childSize[cross]) * 0.5f * static_cast<float>(_childAlignment);
    PlaceChild(*child, topLeft, childSize);
    cursor += childSize[main] + _spacing;
  }
  if (!_fitContent) return false;
  // The loop also adds a spacing after the last child, which comes off here. Two children of 50,
  // spacing 5 and padding 10 at both ends leave the cursor at 120, so 125 are needed.
  const float needed = cursor - (children.empty() ? 0 : _spacing) + (main == 0 ? _padding.y : _padding.w);
  // The tolerance stops rounding differences from asking for another pass each time.
  if (std::abs(needed - size[main]) < 0.01f) return false;
  self.SetSizeWithCurrentAnchors(main, needed);
  return true;
}

void GridLayoutGroup::Visit(Archive& a) {
  UiLayoutGroup::Visit(a);
  a.Field("_cellSize", _cellSize);
  a.Field("_columns", _columns);
}

bool GridLayoutGroup::ArrangeChildren(RectTransform& self) {
  const auto children = ActiveChildren(self);
  const glm::vec2 size = self.Rect().Size();
  int columns = _columns;
  if (columns <= 0) {
    // One extra spacing is added because n cells have only n - 1 gaps: 320 units with cells of 100
    // and spacing 10 give 330 / 110 = 3 columns.
    const float width = size.x - _padding.x - _padding.y + _spacing;
    columns = std::max(1, static_cast<int>(std::floor(width / (_cellSize.x + _spacing))));
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    PlaceChild(*children[i], {_padding.x + col * (_cellSize.x + _spacing), _padding.z + row * (_cellSize.y + _spacing)},
               _cellSize);
  }
  if (!_fitContent) return false;
  // Rounds up, so 7 children in 3 columns take 3 rows.
  const int rows = static_cast<int>((children.size() + columns - 1) / columns);
  const float needed = _padding.z + _padding.w + rows * _cellSize.y + std::max(0, rows - 1) * _spacing;
  if (std::abs(needed - size.y) < 0.01f) return false;
  self.SetSizeWithCurrentAnchors(1, needed);
  return true;
}

}  // namespace engine
