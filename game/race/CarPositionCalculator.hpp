#pragma once
// The ranking of a bot race: more laps first, then further through the way
// points, then nearer to the next one.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

namespace game {

class RaceMember;

class CarPositionCalculator {
 public:
  // The way point positions of the race, in driving order.
  using PointPositions = std::vector<glm::vec3>;
  // Told each bot's place (0-based) and its squared distance to the player's car.
  using BotRanked = std::function<void(RaceMember& bot, int index, float sqrDistanceToPlayer)>;

  CarPositionCalculator(std::vector<RaceMember*> members, PointPositions points, int laps = 1,
                        BotRanked botRanked = {});

  void Update();
  bool IsMyWin() const;
  const std::vector<RaceMember*>& RaceMembers() const { return _members; }

 private:
  std::vector<RaceMember*> _members;
  PointPositions _points;
  int _laps = 1;
  BotRanked _botRanked;
};

}  // namespace game
