#pragma once
// What checkpoints, races and the player's car show on screen, as they see it.
// The HUD, the windows and the ads sit above this layer and implement it;
// a scene without them (tests, headless benchmarks) keeps the quiet default.
#include <functional>
#include <string>

#include "game/data/IReward.hpp"
#include "game/foundation/Lasting.hpp"

namespace engine {
class GameObject;
}

namespace game {

enum class TurnDirection { Forward = 0, Left = 1, Right = 2 };
enum class TurnDegrees { Degrees45 = 0, Degrees90 = 1, Degrees135 = 2, Degrees180 = 3 };

struct TurnSign {
  TurnDirection direction = TurnDirection::Forward;
  TurnDegrees degrees = TurnDegrees::Degrees90;
  bool finish = false;
};

enum class RaceKind { Bot, Time };

struct RacePanel {
  RaceKind kind = RaceKind::Bot;
  int laps = 1;
  int points = 0;
  float timeSeconds = 0;  // time races
};

class RaceUi {
 public:
  using Action = std::function<void()>;
  virtual ~RaceUi() = default;

  // Notifications over the driving view.
  virtual void ShowReward(const CommonReward&) {}
  virtual void ShowCareerProgress(int /*current*/, int /*next*/, int /*max*/) {}
  virtual void ShowJumpFail() {}
  virtual void ShowSpeedFail(float /*kph*/) {}
  // The live jump and drift distance counters.
  void ShowJumpProgress(float metres) {
    _jumpProgress = true;
    DrawJumpProgress(metres);
  }
  void HideJumpProgress() {
    _jumpProgress = false;
    DrawJumpProgress(-1);
  }
  bool JumpProgressActive() const { return _jumpProgress; }
  void ShowDriftProgress(float metres) {
    _driftProgress = true;
    DrawDriftProgress(metres);
  }
  void HideDriftProgress() {
    _driftProgress = false;
    DrawDriftProgress(-1);
  }
  bool DriftProgressActive() const { return _driftProgress; }

  // Prompts and their ads. Without a screen a prompt accepts at once and an ad is watched.
  virtual void ShowRewardInteraction(const std::string& /*header*/, const std::string& /*rewardText*/, Action accept,
                                     const std::string& /*acceptText*/) {
    if (accept) accept();
  }
  virtual void BackRewardInteraction() {}
  virtual void ShowDoubleReward(const CommonReward&, Action /*yes*/, Action no) {
    if (no) no();
  }
  // The double-reward offer of every pay-out; the player's choice is told first (true: doubled),
  // so a replay can make it again.
  static inline LastingEvent<bool> DoubleRewardChosen;
  void OfferDoubleReward(const CommonReward& reward, Action yes, Action no) {
    ShowDoubleReward(
        reward,
        [yes = std::move(yes)] {
          DoubleRewardChosen.Raise(true);
          if (yes) yes();
        },
        [no = std::move(no)] {
          DoubleRewardChosen.Raise(false);
          if (no) no();
        });
  }
  virtual void ShowFinish() {}
  virtual void BackFinish() {}
  virtual void ShowRaceRestart(Action /*restart*/, Action leave) {
    if (leave) leave();
  }
  virtual void ShowRewarded(Action success, Action /*fail*/) {
    if (success) success();
  }
  virtual void ShowInterstitialRaceWin(Action complete) {
    if (complete) complete();
  }
  virtual int ShowAdsWinRace() const { return 0; }
  // A full-screen fade: `faded` at full cover, `ended` when it has cleared.
  virtual void Fade(float /*wait*/, Action faded, Action ended) {
    if (faded) faded();
    if (ended) ended();
  }
  virtual void SetConfigurationPanelVisible(bool) {}

  // The race panel, its countdown and the next-turn sign.
  virtual void RaceViewInit(const RacePanel&) {}
  virtual void RaceViewHide() {}
  virtual void UpdateTimer(float /*secondsLeft*/) {}
  virtual void UpdateCheckPoints(int /*passed*/, int /*total*/) {}
  virtual void UpdateLaps(int /*lap*/, int /*laps*/) {}
  virtual void UpdatePosition(int /*place*/, int /*cars*/) {}
  // The countdown: ready, 3, 2, 1, go; `go` runs at go.
  virtual void StartCountdown(Action go) {
    if (go) go();
  }
  virtual void StopCountdown() {}
  virtual void ShowTurn(const TurnSign&, const engine::GameObject* /*point*/) {}
  virtual void SetTurnDistance(float /*metres*/) {}
  virtual void HideTurn() {}
  // A text floating over a scene object (a bot's place and name, a checkpoint's banner);
  // an empty text removes it. Labels go with their objects.
  virtual void SetWorldLabel(const engine::GameObject& /*anchor*/, const std::string& /*text*/, float /*height*/,
                             float /*maxDistance*/) {}
  // The music of a race or of free driving.
  virtual void PlayRaceMusic(bool /*race*/) {}

 protected:
  // A negative distance hides the counter.
  virtual void DrawJumpProgress(float /*metres*/) {}
  virtual void DrawDriftProgress(float /*metres*/) {}

 private:
  bool _jumpProgress = false, _driftProgress = false;
};

}  // namespace game
