#pragma once
// Small numeric helpers the car, the camera and the UI share.
#include <algorithm>
#include <cmath>

namespace game {

constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// `current` moved towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace game
