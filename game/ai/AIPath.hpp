#pragma once
// A driving line through ordered way points: a uniform Catmull-Rom curve whose
// distance is measured along the chords between way points, with a sideways
// overtaking corridor and a speed limit per way point, both interpolated
// linearly. Queries keep their working values on the path, so one path
// answers one query at a time.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

struct BaseAIConfigAsset;

class AIPath : public engine::Component {
 public:
  struct WaypointData {
    engine::Ref<engine::GameObject> Point;
    float OvertakeZoneLeft = 0;
    float OvertakeZoneRight = 0;
    float SpeedLimit = 0;  // m/s
    // The origin when the point is missing.
    glm::vec3 position() const;
    glm::vec3 localPosition() const;
    void Visit(engine::Archive& a);
  };

  struct RoutePoint {
    glm::vec3 Position{0.0f};
    glm::vec3 Direction{0.0f};
    float OvertakeZoneLeft = 0;
    float OvertakeZoneRight = 0;
    float SpeedLimit = 0;
  };

  bool LoopedPath = true;
  float MaxSpeedLimit = 150;
  // Used by AI cars on this path that have no settings of their own.
  std::shared_ptr<const BaseAIConfigAsset> AIConfigAsset;
  std::vector<WaypointData> Waypoints;

  void Visit(engine::Archive& a) override;
  void Awake() override;

  // Caches the way point positions and chord distances and clamps the speed
  // limits; runs at Awake, and again for a path whose way points are set by code.
  void Build();

  RoutePoint GetRoutePoint(float dist);
  glm::vec3 GetRoutePosition(float dist, float& overtakeZoneLeft, float& overtakeZoneRight, float& speedLimit);
  static glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                              float i);

  float Length() const { return _length; }
  int PointsCount() const { return _pointsCount; }
  const std::vector<glm::vec3>& Points() const { return _points; }
  const std::vector<float>& Distances() const { return _distances; }
  engine::GameObject* GetLastPoint() const;
  // Enough way points to be queried.
  bool Queryable() const { return _distances.size() >= 2; }

  // The path made first while no other path was alive: the default for AI cars given none.
  static AIPath* FirstPath();
  // Every live path, oldest first.
  static std::vector<AIPath*> AIPaths();

  // Working values of the last query.
  int P0n = 0, P1n = 0, P2n = 0, P3n = 0;
  float I = 0;
  glm::vec3 P0{0.0f}, P1{0.0f}, P2{0.0f}, P3{0.0f};

 private:
  void Register();

  std::vector<glm::vec3> _points;
  std::vector<float> _distances;
  float _length = 0;
  int _pointsCount = 0;
  bool _registered = false;
};

}  // namespace game
