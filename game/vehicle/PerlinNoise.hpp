#pragma once
// Classic 2-D gradient noise with values in 0..1, fixed (it shapes dents, so
// the same hit always dents the same way).

namespace game {

class PerlinNoise {
 public:
  static float Sample(float x, float y);
};

}  // namespace game
