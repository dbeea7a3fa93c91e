#pragma once
// A keyframed curve sampled by value: keys of (time, value), linear between
// keys and held flat beyond the first and last. Templates write it as
//   "SteerLimitCurve": {"keys": [[0, 1], [30, 0.35]]}
#include <initializer_list>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Archive.hpp"

namespace game {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<glm::vec2> keys);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  bool Empty() const { return _keys.empty(); }
  const std::vector<glm::vec2>& Keys() const { return _keys; }

  void Visit(engine::Archive& a) { a.Field("keys", _keys); }
  void OnAfterLoad();

 private:
  std::vector<glm::vec2> _keys;
};

}  // namespace game
