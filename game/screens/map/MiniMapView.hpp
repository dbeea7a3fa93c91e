#pragma once
// The HUD's mini map: the map picture centred on the player's car, turned
// with it in the Rotating map mode and north up in the Static one, with the
// route and the markers.
#include "engine/core/GameObject.hpp"
#include "game/screens/map/MapAgents.hpp"

namespace game {

class MapPicture;
class VehicleController;

class MiniMapView : public engine::Component {
 public:
  engine::Ref<MapPicture> _picture;
  float _unitsPerMetre = 0.55f;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void LateUpdate() override;

 private:
  VehicleController* FindTarget();
  engine::Ref<VehicleController> _target;
  MapAgents _agents;
  bool _reportedMissing = false;
};

}  // namespace game
