#pragma once
// The light bar of a police car: blue and red in turn.
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class PoliceLights : public engine::Component {
 public:
  static constexpr float ChangeDelaySeconds = 0.3f;
  engine::Ref<engine::GameObject> _blueLight, _redLight;

  void Visit(engine::Archive& a) override;
  void Start() override;

 private:
  engine::Routine Flash();
};

}  // namespace game
