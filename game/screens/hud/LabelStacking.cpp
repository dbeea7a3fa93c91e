/*
 * Separates overlapping tags by placing them one at a time, highest first, and lowering each until
 * it clears everything already placed.
 */
#include "game/screens/hud/LabelStacking.hpp"

#include <algorithm>
#include <numeric>

namespace game {
namespace {

bool Overlaps(const engine::UiRect& a, const engine::UiRect& b) { return !a.Intersect(b).Empty(); }

engine::UiRect RectOf(glm::vec2 centre, glm::vec2 half) { return engine::UiRect::FromMinMax(centre - half, centre + half); }

}  // namespace

std::vector<glm::vec2> StackLabels(const std::vector<LabelBox>& boxes, const engine::UiRect& keepClear, float gap) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices rather than boxes, so the result keeps the caller's order. Tags of equal height
  // stay in input order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return boxes[a].at.y > boxes[b].at.y; });

  std::vector<engine::UiRect> placed;
  if (!keepClear.Empty()) placed.push_back(keepClear);
  std::vector<glm::vec2> result(boxes.size());
  for (std::size_t index : order) {
    glm::vec2 at = boxes[index].at;
    const glm::vec2 half = boxes[index].half;
    // Each placed rect can push a tag at most once: after it the tag lies wholly below it.
    for (bool moved = true; moved;) {
      moved = false;
      // A push can land the tag on a rect already passed in this round, so rounds repeat until one
      // moves nothing.
      for (const engine::UiRect& r : placed)
        if (Overlaps(RectOf(at, half), r)) {
          // With a lower edge at 500, a half height of 20 and a gap of 6 the centre goes to 474,
          // its top at 494. The gap must not be negative, or the overlap would remain.
          at.y = r.y - half.y - gap;
          moved = true;
        }
    }
    result[index] = at;
    placed.push_back(RectOf(at, half));
  }
  return result;
}

}  // namespace game
