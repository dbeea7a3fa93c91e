#pragma once
// The four bots of a bot race: made on the grid from their enemy records,
// driven by the race AI, stopped at the finish and removed when the race ends.
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Event.hpp"
#include "game/foundation/GameRandom.hpp"

namespace engine {
class Scene;
}

namespace game {

class BotRaceCheckPoint;
class BotRaceMember;
class RaceAIConfigAsset;
class RaceMember;

class BotCarsController {
 public:
  static constexpr int CARS_NUMBER = 4;

  static BotCarsController& Instance();

  std::map<int, BotRaceMember*> Cars;
  engine::Event<> onCarsCreate;

  // Adds each bot to `members` under its id.
  void Create(BotRaceCheckPoint& checkPoint, std::map<int, RaceMember*>& members);
  void OnRaceStart();
  void StopOne(int id);
  void OnRaceFinish();
  void OnGameExit();
  // The bots' driving settings; the shipped asset unless a scenario sets others.
  void SetConfig(std::shared_ptr<const RaceAIConfigAsset> config) { _config = std::move(config); }

 private:
  struct ResetToPath;
  std::shared_ptr<const RaceAIConfigAsset> Config();
  std::string DrawName();
  int _memberId = 1;
  std::mt19937 _random = GameRandom::Stream(0xB0770000u);
  std::shared_ptr<const RaceAIConfigAsset> _config;
};

}  // namespace game
