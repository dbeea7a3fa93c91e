#pragma once
// A car taking part in a race: its id (0 the player, 1..4 bots) and its
// progress: the last way point passed and the distance to the next one.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace game {

class CarController;

class RaceMember : public engine::Component {
 public:
  static constexpr int MY_ID = 0;
  static constexpr int DEFAULT_ID = 1;

  game::CarController* CarController = nullptr;
  int Id = DEFAULT_ID;
  float sqrDistanceToNextPoint = 0;
  int lastPoint = 0;
  // Laps completed; a member passing the last point with laps to go starts the next one.
  int lap = 0;

  void Initialize(game::CarController* carController, int id);
  void Start() override;
  void OnDestroy() override { _prepare.Reset(); }

 private:
  engine::Subscription _prepare;
};

}  // namespace game
