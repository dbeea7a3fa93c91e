#pragma once
// A traffic car's generated body and wheels on its scene object (whose origin
// sits on the road under the car's middle); the wheels turn with the distance
// the car covers. Nothing is built headless.
#include <array>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.hpp"
#include "game/presentation/CarBodyParams.hpp"

namespace game {

class TrafficCarLook : public engine::Component {
 public:
  static TrafficCarLook* Attach(engine::GameObject& car, const CarBodyParams& params);
  void LateUpdate() override;

 private:
  std::array<engine::Ref<engine::GameObject>, 4> _wheels;
  float _wheelRadius = 0.33f;
  float _spinDegrees = 0.0f;
  glm::vec3 _lastPosition{0.0f};
};

}  // namespace game
