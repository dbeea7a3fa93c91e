#pragma once
// The repeating interstitial in the lobby and in gameplay, with a countdown
// before each ad. All its waits are real time, so a paused game still counts.
#include <functional>

#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class InterstitialAdsShowTimer {
 public:
  // Seconds left of the countdown; 0 hides it.
  static inline LastingEvent<int> Ticked;
  // Set by the race and session: whether a race runs, whether the game has the player's attention.
  static inline LastingValue<std::function<bool()>> IsRaceActive;
  static inline LastingValue<std::function<bool()>> IsApplicationActive;

  // Once, when the ad network is ready.
  static void Start();
  // On every gameplay entry: starts over with the scene's interval.
  static void Restart();
  static void Stop();
  static bool IsRunning();

  // The interval of the active scene: the lobby's, gameplay's, or 0 elsewhere.
  static float CurrentInterval();
  static bool Allowed();

 private:
  static engine::Routine Timer(float span);
  static engine::Routine AlertCountdown();
  static engine::Routine ShowWhenReady();
  static bool ShouldShowAlert();
  static inline LastingValue<engine::RoutineHandle> _timer;
  static inline LastingValue<int> _alertTime{0};
  static inline LastingValue<float> _timerInGameDelay{0.0f};
  static inline LastingValue<float> _timerInGameMainMenu{0.0f};
  static inline LastingValue<float> _timerInGameCity{0.0f};
};

}  // namespace game
