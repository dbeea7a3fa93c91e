#pragma once
// What the map shows on top of the city: every car (the player's in its own
// colour, bots and traffic in others), the path targets and the free marker,
// the current navigation target drawn 1.5 times larger, and the route.
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Object.hpp"
#include "game/screens/map/MapPicture.hpp"

namespace engine {
class Scene;
}

namespace game {

class PathTarget;
class VehicleController;

class MapAgents {
 public:
  static constexpr float CurrentTargetScale = 1.5f;
  engine::Color myColor{1.0f, 0.85f, 0.1f, 1};
  engine::Color othersColor{1.0f, 1.0f, 1.0f, 1};
  engine::Color trafficColor{0.85f, 0.85f, 0.9f, 1};
  engine::Color targetColor{0.95f, 0.3f, 0.35f, 1};

  // Where everything is now. Which cars and targets there are is looked up in the
  // scene only every RescanSeconds: a whole-scene search each frame cost more than the race.
  std::vector<MapMarker> Collect(engine::Scene& scene);
  // The current route's points, none without a route.
  static std::vector<glm::vec3> Route();

  static constexpr double RescanSeconds = 0.5;

 private:
  void Rescan(engine::Scene& scene);
  std::vector<engine::Ref<PathTarget>> _targets;
  std::vector<engine::Ref<VehicleController>> _cars;
  const engine::Scene* _scannedScene = nullptr;
  double _nextScan = -1;
};

}  // namespace game
