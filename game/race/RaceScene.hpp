#pragma once
// What the race logic needs of the gameplay scene it runs in: the player's
// car, the checkpoints, the screen (RaceUi) and a host for its routines. The
// gameplay controller fills it in; a scene without screens keeps the quiet UI.
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/race/RaceUi.hpp"

namespace game {

class CarController;
class CheckPointManager;

class RaceScene : public LocalSingletonBehaviour<RaceScene> {
 public:
  CarController* PlayerCar = nullptr;
  CheckPointManager* CheckPoints = nullptr;

  // The screen's implementation while its component lives, else the quiet one.
  RaceUi& Ui() { return _uiOwner ? *_ui : _quiet; }
  void SetUi(RaceUi* ui, engine::Component* owner) {
    _ui = ui;
    _uiOwner = ui ? owner : nullptr;
  }

  // The scene's instance, made on an object of its own when missing.
  static RaceScene& Of(engine::Scene& scene);

 private:
  RaceUi* _ui = nullptr;
  engine::Ref<engine::Component> _uiOwner;
  RaceUi _quiet;
};

}  // namespace game
