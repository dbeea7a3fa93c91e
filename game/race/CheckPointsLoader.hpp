#pragma once
// Puts the checkpoints and races into the gameplay scene at the city's slots:
// currency pick-ups, jump ramps, speed traps, time and bot races with their
// way points and AI paths, and the death zones (the sea east of the city,
// the world's edge, below the ground). Runs after the city is built.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace game {

class CheckPointManager;
struct CityLayout;

class CheckPointsLoader : public engine::Component {
 public:
  // The settings asset of the race bots.
  std::string _botSettings = "AI/RaceBot";

  void Visit(engine::Archive& a) override;
  void Awake() override;

  // The layout's checkpoints under a new manager object.
  static CheckPointManager* Build(const CityLayout& city, engine::Scene& scene, const std::string& botSettings);

  // Ids by kind: 100 + n for the n-th currency slot, 200 jumps, 300 speed traps, 400 time races, 500 bot races.
  static int IdOf(const std::string& slotName);
};

}  // namespace game
