#pragma once
// Keeps a car's flat shadow lying level on the ground while it turns with the
// car: the body may roll and pitch, the shadow only follows the heading.
#include "engine/core/Component.hpp"

namespace game {

class TransformRotationShadow : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
