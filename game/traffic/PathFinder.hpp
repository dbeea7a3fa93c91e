#pragma once
// The navigation route from the player's car to a target over the city's
// navigation mesh, refreshed every 0.1 s of game time. Targets are path
// targets picked on the map, a free marker put on open ground where the
// player tapped, or a transform given by the race (its next way point).
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Routine.hpp"
#include "game/foundation/LocalSingletonBehaviour.hpp"

namespace engine {
class NavMesh;
class Transform;
}  // namespace engine

namespace game {

class PathTarget;
struct CityLayout;
struct Slot;

class PathFinder : public LocalSingletonBehaviour<PathFinder> {
 public:
  static constexpr float UpdateDelaySeconds = 0.1f;
  static constexpr float FindingRadius = 20.0f;
  static constexpr float CheckerLength = 200.0f;
  static constexpr glm::vec3 CheckerTopY{0, CheckerLength * 0.5f, 0};
  static constexpr glm::vec3 CheckerBottomY{0, -CheckerLength * 0.5f, 0};

  engine::Ref<PathTarget> _point;  // the free marker
  std::uint32_t _groundMask = 0;
  // City slots whose names start with this become path targets when the scene starts.
  std::string _targetSlotPrefix = "Target_";

  void Visit(engine::Archive& a) override;
  void Start() override;

  // The mesh routes run over, taken when the first route is asked for (it may still be
  // in the making until then); without one every route is the straight line.
  using NavMeshFuture = std::shared_future<std::shared_ptr<const engine::NavMesh>>;
  void SetNavMesh(NavMeshFuture mesh) { _navMesh = std::move(mesh); }

  // The current route, or none.
  const std::optional<std::vector<glm::vec3>>& Points() const { return _points; }
  PathTarget* CurrentTarget() const { return _currentTarget.Get(); }

  void ShowPath(engine::Transform* origin, const glm::vec3& position);
  void ShowPath(engine::Transform* origin, engine::Transform* target);
  void StartRoutine(engine::Transform* origin, engine::Transform* target);
  void StopRoutine();
  void HidePath();
  void ReportTriggerCollision(PathTarget* target);

  // A target slot's place on the road nearest to it (a landmark's slot is inside the landmark), and its trigger box.
  static glm::vec3 TargetPlace(const CityLayout& layout, const Slot& slot);
  static constexpr glm::vec3 TargetVolume{26.0f, 8.0f, 26.0f};

  // Origin, the mesh's corners between the two ends, target; the straight segment without a mesh path.
  std::vector<glm::vec3> PointsBetween(const glm::vec3& origin, const glm::vec3& target) const;

 protected:
  void OnAwake() override;

 private:
  engine::Routine UpdatePath(engine::Ref<engine::GameObject> origin, engine::Ref<engine::GameObject> target);
  PathTarget* GetNewTarget(const glm::vec3& position);
  PathTarget* GetClosestTarget(const glm::vec3& position) const;
  bool TryGetClosestGroundPosition(const glm::vec3& position, std::uint32_t mask, glm::vec3& out) const;
  void ShowMarker(bool shown);

  std::optional<std::vector<glm::vec3>> _points;
  engine::Ref<PathTarget> _currentTarget;
  engine::RoutineHandle _routine;
  NavMeshFuture _navMesh;
};

}  // namespace game
