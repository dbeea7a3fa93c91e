/*
 * Keeps a driver's place on its path as a distance from the start, plus the path point sampled
 * there. Start-up finds the path and config, takes over the car and searches for the nearest
 * place; each progress update then moves that place forward only. Derived drivers call the update
 * before they read the distance or the speed limit.
 */
#include "game/ai/PositioningAIControl.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

// A looped path never finishes, however far the distance has grown.
bool PositioningAIControl::Finished() const {
  const AIPath* path = Path.Get();
  return path && !path->LoopedPath && ProgressDistance >= path->Length();
}

void PositioningAIControl::StartAI() {
  // Cleared first, so that an early return below leaves Ready false.
  _ready = false;
  if (!Path) Path = AIPath::FirstPath();
  AIPath* path = Path.Get();
  if (!path || !path->Queryable()) {
    engine::log::Error("AIPath not found");
    SetEnabled(false);
    return;
  }
  if (!AIConfigAsset) {
    if (!path->AIConfigAsset) {
      engine::log::Error("AIConfig not found");
      SetEnabled(false);
      return;
    }
    AIConfigAsset = path->AIConfigAsset;
  }
  Config = AIConfigAsset->AIConfig;
  ProgressPoint = path->GetRoutePoint(0);
  InstallOn(GetComponent<CarController>());
  // Start from the nearest sample of the path, every half metre.
  const glm::vec3 car = GetTransform().Position();
  float best = std::numeric_limits<float>::max(), bestDistance = 0;
  for (float d = 0;; d += 0.5f) {
    const glm::vec3 delta = path->GetRoutePoint(d).Position - car;
    const float sqr = glm::dot(delta, delta);
    if (sqr < best) {
      best = sqr;
      bestDistance = d;
    }
    // Tested after sampling, so the end of the path is a candidate too, even when its length is no
    // multiple of 0.5.
    if (d >= path->Length()) break;
  }
  ProgressDistance = bestDistance;
  ProgressPoint = path->GetRoutePoint(bestDistance);
  _ready = true;
}

void PositioningAIControl::UpdateProgress() {
  AIPath* path = Path.Get();
  if (!path || !Car) return;
  const glm::vec3 car = GetTransform().Position();
  // One fixed step of travel, but at least half a metre so that a standing car still gets past the
  // point: at 30 m/s and 0.02 s it is 0.6.
  const float step = std::max(Car->SpeedInMps() * engine::Time::FixedDeltaTime, 0.5f);
  // Bounded: an open path stops advancing at its end, where the direction is zero.
  for (int guard = 0; guard < 10000 && glm::dot(ProgressPoint.Direction, ProgressPoint.Position - car) < 0; ++guard) {
    ProgressDistance += step;
    ProgressPoint = path->GetRoutePoint(ProgressDistance);
  }
  SpeedLimit = ProgressPoint.SpeedLimit;
}

}  // namespace game
