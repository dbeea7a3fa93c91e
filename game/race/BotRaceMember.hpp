#pragma once
// A bot in a race: its driver, its enemy record and its name tag.
#include <string>

#include "game/race/RaceMember.hpp"

namespace game {

class BotRaceEnemyItem;
class RaceAIControl;

class BotRaceMember : public RaceMember {
 public:
  RaceAIControl* AIControl = nullptr;
  const BotRaceEnemyItem* Data = nullptr;
  std::string NickName;

  void Initialize(game::CarController* carController, RaceAIControl* aiControl, std::string nickName,
                  const BotRaceEnemyItem* data, int id);
};

// The name and place floating over a bot: the place within 200 m, the name within 50 m.
class Nickname {
 public:
  static constexpr float MiddleSqrDistance = 40000;
  static constexpr float SmallSqrDistance = 2500;
  static const std::vector<std::string>& Names();
  // The text of the tag for a bot at `index` in the ranking, `sqrDistance` from the player.
  static std::string TagText(int index, float sqrDistance, const std::string& name);
};

}  // namespace game
