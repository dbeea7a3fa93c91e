#pragma once
// The showroom the lobby's car stands in: a dark floor that fades into a dark
// gradient sky, and a lighter turntable with a glowing rim under the car. The
// key light is the scene's directional light; this sets everything else of the
// scene's light (ambient, sky, fog, shadows) and builds the floor and the disc.
#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

class LobbyStage : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Awake() override;

 private:
  void BuildFloor();
  void BuildTurntable();
  void SetEnvironment();

  engine::Ref<engine::GameObject> _floor;
  engine::Ref<engine::GameObject> _turntable;
  float _floorRadius = 40;
  float _turntableRadius = 3;
  float _turntableHeight = 0.1f;
  engine::Color _floorColor{0.11f, 0.12f, 0.14f, 1};
  engine::Color _turntableColor{0.22f, 0.23f, 0.26f, 1};
  engine::Color _rimColor{0.95f, 0.5f, 0.08f, 1};
  engine::Color _skyZenith{0.02f, 0.025f, 0.035f, 1};
  engine::Color _skyHorizon{0.13f, 0.14f, 0.17f, 1};
  engine::Color _ambientSky{0.42f, 0.45f, 0.52f, 1};
  engine::Color _ambientGround{0.16f, 0.16f, 0.18f, 1};
  // The floor's edge melts into the horizon.
  float _fogStart = 14;
  float _fogEnd = 38;
};

}  // namespace game
