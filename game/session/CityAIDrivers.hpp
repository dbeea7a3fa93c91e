#pragma once
// The city's show cars: drift drivers circling the dirt ground and the open
// plazas, and police cars parked at plaza corners that wait for the player
// and then chase. They are whole physical cars, so only those near the
// player's car are awake; a police car on a chase stays awake.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"

#include "engine/core/Object.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"

namespace game {

class AIPath;
class CarController;
class PursuitAIControl;
struct CityLayout;
struct Rect;

class CityAIDrivers : public LocalSingletonBehaviour<CityAIDrivers> {
 public:
  std::string _driftSettings = "AI/Drift";
  std::string _pursuitSettings = "AI/Police";
  std::vector<int> _driftCarIds{3, 6, 9};
  int _policeCarId = 2;
  float _awakeDistance = 320;  // cars nearer the player than this drive; a margin keeps them from flickering
  float _driftSpeed = 22;      // m/s along the drift loops

  void Visit(engine::Archive& a) override;
  // Places the cars round `layout` for the player's car to meet.
  void Populate(const CityLayout& layout, CarController& player);
  void FixedUpdate() override;
  void OnDestroy() override;
  // Races have the streets to themselves: the cars are put away before the
  // countdown and come back, parked where they started, once it is over.
  void PutAway();
  void BringBack();

  struct Driver {
    engine::Ref<engine::GameObject> car;
    PursuitAIControl* pursuit = nullptr;  // null for a drift car
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  const std::vector<Driver>& Drivers() const { return _drivers; }

 private:
  AIPath* LoopAround(const Rect& area, float inset, const std::string& name);
  CarController* CreateCar(int carId, const glm::vec3& position, float yawDegrees, const std::string& name);
  void AddDriftCar(AIPath& path, int carId);
  void AddPoliceCar(const glm::vec3& position, float yawDegrees);

  engine::Ref<engine::GameObject> _player;
  std::vector<Driver> _drivers;
  std::vector<engine::Subscription> _raceEvents;
  bool _away = false;
};

}  // namespace game
