/*
 * Ranks the members of a race by lap, last way point and distance to the next one. Update
 * refreshes each distance, sorts the members in place and then reports each bot's place through
 * the callback. IsMyWin and RaceMembers read the order left by that sort, so Update has to run
 * first.
 */
#include "game/race/CarPositionCalculator.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.hpp"
#include "game/race/RaceMember.hpp"

namespace game {

CarPositionCalculator::CarPositionCalculator(std::vector<RaceMember*> members, PointPositions points, int laps,
                                             BotRanked botRanked)
    : _members(std::move(members)), _points(std::move(points)), _laps(laps), _botRanked(std::move(botRanked)) {}

void CarPositionCalculator::Update() {
  if (_points.empty()) return;
  const int last = static_cast<int>(_points.size()) - 1;
  for (RaceMember* m : _members) {
    // Past the last point a member heads for the first again, unless it has finished.
    int next = std::max(m->lastPoint + 1, 0);
    // With five points, a member at point 4 heads for point 0 while laps remain and stays measured
    // against point 4 on its final lap.
    if (m->lastPoint >= last) next = m->lap + 1 >= _laps ? last : 0;
    const glm::vec3 delta = m->GetTransform().Position() - _points[std::size_t(next)];
    m->sqrDistanceToNextPoint = glm::dot(delta, delta);
  }
  // Squared distances order the same as real ones and need no root. Full ties keep the order of
  // the previous pass, so equal cars do not swap places.
  std::stable_sort(_members.begin(), _members.end(), [](const RaceMember* x, const RaceMember* y) {
    if (x->lap != y->lap) return x->lap > y->lap;
    if (x->lastPoint != y->lastPoint) return x->lastPoint > y->lastPoint;
    return x->sqrDistanceToNextPoint < y->sqrDistanceToNextPoint;
  });
  if (!_botRanked) return;
  const RaceMember* player = nullptr;
  for (const RaceMember* m : _members)
    if (m->Id == 0) player = m;
  for (std::size_t i = 0; i < _members.size(); ++i) {
    RaceMember* m = _members[i];
    if (m->Id == 0) continue;
    // Stays 0 when the player is not among the members.
    float sqr = 0;
    if (player) {
      const glm::vec3 d = m->GetTransform().Position() - player->GetTransform().Position();
      sqr = glm::dot(d, d);
    }
    _botRanked(*m, static_cast<int>(i), sqr);
  }
}

bool CarPositionCalculator::IsMyWin() const { return !_members.empty() && _members.front()->Id == 0; }

}  // namespace game
