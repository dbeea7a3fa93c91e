#pragma once
// A car taking part in a race: its id (0 the player, 1..4 bots) and its
// progress: the last way point passed and the distance to the next one.
// While its race runs, the car is reset to the way points it passed.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

class CarController;
class RacePointResetter;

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

  RaceMember();
  ~RaceMember() override;
  // A member made while its race runs (a bot) takes the race's resetter at once.
  void Initialize(game::CarController* carController, int id);
  void Start() override;
  void OnDestroy() override;
  bool UsesRaceResetter() const;

 private:
  void UseRaceResetter(bool racing);
  engine::Ref<game::CarController> _car;  // the resetter is handed back only to a car still there
  std::unique_ptr<RacePointResetter> _resetter;
  engine::Subscription _prepare, _finish, _leave;
};

}  // namespace game
