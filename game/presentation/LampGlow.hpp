#pragma once
// The lit glass of a lamp: a small glowing box, so brake, reverse and turn
// lights read on screen by day as well as by night.
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class LampGlow : public engine::Component {
 public:
  engine::Color _color = engine::Color(1, 0.1f, 0.05f);
  glm::vec3 _size{0.25f, 0.08f, 0.03f};
  float _intensity = 2.5f;

  void Visit(engine::Archive& a) override;
  void Awake() override;
};

}  // namespace game
