#pragma once
// The pause over gameplay with the statistics of the current drive: game time
// stands still while it shows. Outside races it leads to the lobby and the
// options and plays the last race's replay; during a race it leaves or
// restarts the race.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"
#include "game/data/OptionEnums.hpp"
#include "game/screens/dialogs/PauseParameters.hpp"
#include "game/ui/WindowBase.hpp"
#include "game/foundation/Lasting.hpp"

namespace engine {
class UiButton;
}

namespace game {

class CommonBar;
class FormattedLabel;

// Distances of the current drive, in metres.
struct DriveStatisticsValues {
  float Drive = 0, Drift = 0, Jump = 0;
};

class PauseWindow : public WindowParameterized<PauseParameters> {
 public:
  // Seams for the gameplay systems that come later; unset, the window shows what it has.
  // The running statistics of a car (none: the statistic lines are hidden).
  static inline LastingValue<std::function<std::optional<DriveStatisticsValues>(CarController*)>> StatisticsSource;
  // Completed and total checkpoints of the career (none: the progress is hidden).
  static inline LastingValue<std::function<std::optional<std::pair<int, int>>()>> CareerSource;
  static inline LastingValue<std::function<bool()>> IsRaceActive;
  static inline LastingValue<std::function<void()>> LeaveRace, RestartRace;

  // The label arguments of a distance: description, value "0.00" in km or miles, unit.
  static std::vector<std::string> DistanceArguments(UnitsSystem units, float metres, std::string_view descriptionKey);

  void Visit(engine::Archive& a) override;
  void OnDestroy() override { _subscriptions.clear(); }
  using WindowParameterized::Init;
  void Init() override;
  using WindowParameterized::Show;
  void Show() override;
  // The two watch-an-ad reward buttons.
  void AddAdsButtons();
  void Hide() override;

 private:
  void ShowStatistics();
  void ShowCareer();
  void OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> action);

  engine::Ref<engine::UiButton> _garageButton, _leaveRaceButton, _continueButton, _restartRaceButton, _settingsButton;
  engine::Ref<engine::UiButton> _restartButton, _quitButton;  // the free drive's restart; quit to the desktop
  engine::Ref<engine::UiButton> _replayButton;  // the last race's replay, once there is one
  engine::Ref<FormattedLabel> _driveLabel, _driftLabel, _jumpLabel, _progressLabel;
  engine::Ref<CommonBar> _progressBar;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
