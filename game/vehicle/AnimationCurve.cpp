/*
 * Sorts the keys by time in OnAfterLoad, so that Evaluate can find the surrounding pair by binary
 * search.
 */
#include "game/vehicle/AnimationCurve.hpp"

#include <algorithm>

namespace game {

AnimationCurve::AnimationCurve(std::initializer_list<glm::vec2> keys) : _keys(keys) { OnAfterLoad(); }

void AnimationCurve::OnAfterLoad() {
  // Data may list keys in any order; sampling needs them sorted by time.
  std::stable_sort(_keys.begin(), _keys.end(), [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().x) return _keys.front().y;
  if (time >= _keys.back().x) return _keys.back().y;
  // The checks above leave a key on both sides. With keys (0, 1) and (30, 0.35), time 15 gives 1 -
  // 0.65 * 0.5 = 0.675.
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const glm::vec2& key) { return t < key.x; });
  const glm::vec2& b = *next;
  const glm::vec2& a = *(next - 1);
  const float span = b.x - a.x;
  if (span <= 0.0f) return b.y;
  return a.y + (b.y - a.y) * ((time - a.x) / span);
}

}  // namespace game
