#pragma once
// Starts the city traffic around the player's car and switches it off for
// races. The traffic itself is the engine's package over the city's lane
// graph; each traffic car also gets a scene object that follows its body, so
// the map and the car's looks can find it.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"
#include "game/traffic/TrafficSettings.hpp"

namespace engine {
class TrafficSystem;
struct TrafficCar;
}  // namespace engine

namespace game {

struct TrafficCarKind;

class TrafficController : public LocalSingletonBehaviour<TrafficController> {
 public:
  TrafficController();
  ~TrafficController() override;

  // Called by the game controller when the gameplay parameters enable traffic.
  void Init(engine::Transform* player, const ITrafficData* data);
  void EnableTraffic();
  void DisableTraffic();
  bool IsInitialised() const { return _enabled; }

  // The camera whose view traffic avoids when it adds cars (the player's car's forward otherwise).
  void SetViewer(engine::Transform* camera, float fieldOfViewDegrees);

  // A traffic car's object was made (the car's kind, and which of its colours).
  engine::Event<engine::GameObject&, const TrafficCarKind&, int> CarCreated;

  engine::TrafficSystem* Traffic() const { return _traffic.get(); }
  engine::GameObject* ObjectOf(std::uint32_t carId) const;

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The camera's view (the player's car's when there is no camera), less what buildings hide.
  bool InView(const glm::vec3& centre, float radius) const;
  void OnSpawned(const engine::TrafficCar& car);
  void OnRemoved(const engine::TrafficCar& car);

  engine::Ref<engine::GameObject> _player;
  const ITrafficData* _data = nullptr;
  bool _enabled = false;
  engine::Ref<engine::GameObject> _camera;
  float _fieldOfView = 60.0f;
  std::unique_ptr<engine::TrafficSystem> _traffic;
  struct Follower {
    engine::Ref<engine::GameObject> object;
    std::uint32_t moves = 0;  // the car's moves when the object last took its pose
  };
  std::unordered_map<std::uint32_t, Follower> _objects;
};

}  // namespace game
