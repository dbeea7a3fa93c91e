#pragma once
// The race's event hub: every race step others react to (traffic stops, the
// camera and nitro get ready, the player's car is blocked and released).
#include "engine/core/Event.hpp"

namespace game {

class RaceController;

struct RaceEvents {
  engine::Event<RaceController&> onPrepare;   // screen black before every countdown
  engine::Event<RaceController&> onStart;     // countdown over, the race runs
  engine::Event<RaceController&> onRestart;   // restarted from the pause window
  engine::Event<RaceController&> onRetry;     // retried after a loss
  engine::Event<RaceController&> onFinish;    // over, won or lost, before the result
  engine::Event<RaceController&> onLeave;     // left from the pause window
  engine::Event<RaceController&, bool> onComplete;  // over for good (victory)
  engine::Event<int, int> onPointEnter;       // way point index, member id

  void OnPrepare(RaceController& c) { onPrepare.Raise(c); }
  void OnStart(RaceController& c) { onStart.Raise(c); }
  void OnRestart(RaceController& c) { onRestart.Raise(c); }
  void OnRetry(RaceController& c) { onRetry.Raise(c); }
  void OnFinish(RaceController& c) { onFinish.Raise(c); }
  void OnLeave(RaceController& c) { onLeave.Raise(c); }
  void OnComplete(RaceController& c, bool victory) { onComplete.Raise(c, victory); }
  void OnPointEnter(int pointIndex, int memberId) { onPointEnter.Raise(pointIndex, memberId); }
};

}  // namespace game
