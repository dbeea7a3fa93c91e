#pragma once
// The race and checkpoint logic's screen: the HUD's race panel, countdown,
// turn sign and notices, the floating labels over bots and checkpoints, and
// the prompts, reward windows and ads they lead to.
#include <map>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/race/RaceUi.hpp"
#include "game/screens/hud/HudLabel.hpp"

namespace engine {
class RectTransform;
}

namespace game {

class NotificationsView;
class RaceView;

class HudRaceUi : public engine::Component, public RaceUi {
 public:
  HudRaceUi();
  ~HudRaceUi() override;
  // Builds the views under the HUD and becomes the scene's race screen.
  void Build(engine::Transform* camera);
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  RaceView* View() const { return _raceView.get(); }
  NotificationsView* Notifications() const { return _notifications.get(); }
  // The text of the floating label over `anchor` (empty when none shows).
  std::string WorldLabelText(const engine::GameObject& anchor) const;

  void ShowReward(const CommonReward& reward) override;
  void ShowCareerProgress(int current, int next, int max) override;
  void ShowJumpFail() override;
  void ShowSpeedFail(float kph) override;
  void ShowRewardInteraction(const std::string& header, const std::string& rewardText, Action accept,
                             const std::string& acceptText) override;
  void BackRewardInteraction() override;
  void ShowDoubleReward(const CommonReward& reward, Action yes, Action no) override;
  void ShowFinish() override;
  void BackFinish() override;
  void ShowRaceRestart(Action restart, Action leave) override;
  void ShowInterstitialRaceWin(Action complete) override;
  int ShowAdsWinRace() const override;
  void Fade(float wait, Action faded, Action ended) override;
  void SetConfigurationPanelVisible(bool visible) override;
  void RaceViewInit(const RacePanel& panel) override;
  void RaceViewHide() override;
  void UpdateTimer(float secondsLeft) override;
  void UpdateCheckPoints(int passed, int total) override;
  void UpdateLaps(int lap, int laps) override;
  void UpdatePosition(int place, int cars) override;
  void StartCountdown(Action go) override;
  void StopCountdown() override;
  void ShowTurn(const TurnSign& sign, const engine::GameObject* point) override;
  void SetTurnDistance(float metres) override;
  void HideTurn() override;
  void SetWorldLabel(const engine::GameObject& anchor, const std::string& text, float height,
                     float maxDistance) override;
  void PlayRaceMusic(bool race) override;

 protected:
  void DrawJumpProgress(float metres) override;
  void DrawDriftProgress(float metres) override;

 private:
  struct WorldLabel {
    engine::Ref<engine::GameObject> anchor;
    std::string text;
    float height = 0, maxDistance = 0;
    HudLabel label;
  };
  // Where the turn sign and its distance are, in the labels' own units (empty while hidden).
  engine::UiRect TurnSignArea(const engine::RectTransform& labels) const;
  std::unique_ptr<RaceView> _raceView;
  std::unique_ptr<NotificationsView> _notifications;
  std::map<const engine::GameObject*, WorldLabel> _labels;
  engine::Ref<engine::GameObject> _labelsRoot;
  engine::Transform* _camera = nullptr;
};

}  // namespace game
