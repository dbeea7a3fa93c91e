#pragma once
// A race's track from a city route: its way points (gates with triggers and
// turn signs) and, for bot races, the AI path along the same streets with a
// corner point on each side of every turn.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

class AIPath;
class RaceCheckPoint;
struct BaseAIConfigAsset;
struct Route;

struct TrackSpeeds {
  float straight = 30;   // m/s on the straights
  float corner = 11;     // m/s through a right-angle turn
  float roadWidth = 16;  // kerb to kerb
  float laneOffset = 2;  // the route's lane, right of the centre line
  float braking = 4;     // m/s² a car is given to slow from the straight to the corner
};

class RaceTrackBuilder {
 public:
  // Way points under `race`'s object, in the route's order.
  static void BuildWayPoints(RaceCheckPoint& race, const Route& route, const TrackSpeeds& speeds);
  // An AI path object under `parent` following the route.
  static AIPath* BuildPath(engine::GameObject& parent, const Route& route, const TrackSpeeds& speeds,
                           std::shared_ptr<const BaseAIConfigAsset> config);
  // The route with a point before and after each corner (where the lane lines meet),
  // and where the straight's limit ends: far enough before the corner to brake for it.
  struct PathPoint {
    glm::vec3 position;
    float speedLimit;
  };
  static std::vector<PathPoint> Cornered(const std::vector<glm::vec3>& waypoints, const TrackSpeeds& speeds);
};

}  // namespace game
