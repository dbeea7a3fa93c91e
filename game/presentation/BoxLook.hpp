#pragma once
// A box of one colour drawn at its object: the lit glass of a lamp (glowing,
// so brake and turn lights read by day) or a piece of street furniture.
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class BoxLook : public engine::Component {
 public:
  engine::Color _color = engine::Color(1, 0.1f, 0.05f);
  glm::vec3 _size{0.25f, 0.08f, 0.03f};
  float _intensity = 0;  // of the glow; 0 for a plain lit box

  void Visit(engine::Archive& a) override;
  void Awake() override;
};

}  // namespace game
