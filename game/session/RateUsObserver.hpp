#pragma once
// Asks the player to rate the game after every second completed checkpoint
// (currency pick-ups do not count), unless the game is rated already or
// there is no shop link.
#include <string>

#include "engine/core/Event.hpp"

namespace game {

class CheckPoint;
class CheckPointManager;

class RateUsObserver {
 public:
  static constexpr int PointsCompleteThreshold = 2;

  static void AddListener(CheckPointManager& manager);
  static void RemoveListener();
  // The shop page of the game; empty: no request is shown.
  static std::string& URL();
  // The request's message: five stars, enlarged, over the invitation.
  static std::string Message();
  static int PointsCompleteCount();

 private:
  static void OnCompleted(CheckPoint& point);
};

}  // namespace game
