#pragma once
// A car's wheel: a tyre with rounded shoulders, a bright rim lip, spokes
// (or a plain disc when there are none) over a dark brake disc and a hub cap. Centred on the axle, which
// runs along X; the rim faces +X. Submesh 0 is the rubber and the dark
// parts, 1 the rim (its colour is the wheels' paint).
#include <memory>

#include "engine/render/Mesh.hpp"

namespace game {

class CarWheelMesh {
 public:
  static std::shared_ptr<engine::Mesh> Build(float radius, float width, int segments, int spokes = 5);
};

}  // namespace game
