#pragma once
// Enters a gameplay scene from the lobby and leaves it again, with the
// interstitials that may come before and after a session.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "game/flow/GameplayParameters.hpp"
#include "game/foundation/Singleton.hpp"
#include "game/foundation/Lasting.hpp"

namespace game {

class AdsInterstitialSettings;

class GameplayStarter : public Singleton<GameplayStarter> {
 public:
  // From the start of the gameplay load until leaving begins.
  static inline LastingValue<bool> InBattle{false};

  std::shared_ptr<const IGameplayParameters> Parameters;

  // Loads `sceneName` behind the loading overlay; refused while a session is under way.
  void EnterGameplay(const std::string& sceneName, std::shared_ptr<const IGameplayParameters> parameters);
  void LeaveGameplay();
  // Loads the gameplay scene under way afresh, with the same parameters: a new drive, no new entry counted.
  void RestartGameplay();
  // Raised when the player leaves gameplay, with game time running again, before the lobby loads.
  engine::Event<> onGameExit;
  bool InProcess() const { return _inProcess; }

  // The interstitial rules, with the counters as they stand after this entry was counted.
  static bool WantsAdBeforeGameplay(std::int32_t appLoginCount, std::int32_t gameplayEnterCount,
                                    const AdsInterstitialSettings& settings);
  static bool WantsAdAfterGameplay(std::int32_t gameplayEnterCount, const AdsInterstitialSettings& settings);

 private:
  friend class Singleton<GameplayStarter>;
  friend std::default_delete<GameplayStarter>;
  GameplayStarter();
  ~GameplayStarter() = default;

  bool _inProcess = false;
};

}  // namespace game
