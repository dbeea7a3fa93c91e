#pragma once
// The scene's checkpoints: collects the active ones at start, counts the
// completed ones for the career progress, and hides them all during a race.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

class CheckPoint;

class CheckPointManager : public engine::Component {
 public:
  engine::Event<CheckPoint&> SomeCompleted;

  int TotalPoints() const { return _totalPoints; }
  int CompletedPoints() const { return _completedPoints; }
  std::vector<CheckPoint*> CheckPoints() const;

  void Start() override;
  void ShowAll();
  void HideAll();

 private:
  void OnCompleted(CheckPoint& checkPoint);
  std::vector<engine::Ref<CheckPoint>> _checkPoints;
  int _totalPoints = 0;
  int _completedPoints = 0;
};

}  // namespace game
