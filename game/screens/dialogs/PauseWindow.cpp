/*
 * Runs the pause menu: it stops game time while shown, displays drive statistics and career
 * progress, and offers different buttons in a race and outside one. Init wires the clicks and adds
 * the two ad reward buttons; Show stops time and refreshes everything that depends on the current
 * state, and Hide starts time again. Race state, statistics and career come from function members
 * set from outside, and each of them may be empty.
 */
#include "game/screens/dialogs/PauseWindow.hpp"

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/catalogs/RewardItem.hpp"
#include "game/data/UserStatistics.hpp"
#include "game/screens/dialogs/AdsRewardButton.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/flow/GameplayStarter.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/foundation/TimeHelper.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/race/DriveRecorder.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/ui/Labels.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(PauseWindow);

void PauseWindow::Visit(engine::Archive& a) {
  a.Field("_garageButton", _garageButton);
  a.Field("_leaveRaceButton", _leaveRaceButton);
  a.Field("_continueButton", _continueButton);
  a.Field("_restartRaceButton", _restartRaceButton);
  a.Field("_settingsButton", _settingsButton);
  a.Field("_restartButton", _restartButton);
  a.Field("_quitButton", _quitButton);
  a.Field("_replayButton", _replayButton);
  a.Field("_driveLabel", _driveLabel);
  a.Field("_driftLabel", _driftLabel);
  a.Field("_jumpLabel", _jumpLabel);
  a.Field("_progressLabel", _progressLabel);
  a.Field("_progressBar", _progressBar);
}

// Returns description, number and unit in that order, which is the order ShowStatistics passes
// them to the label. A converted value of 1.234 becomes "1.23".
std::vector<std::string> PauseWindow::DistanceArguments(UnitsSystem units, float metres,
                                                            std::string_view descriptionKey) {
  const UnitValue distance = UnitsConverters::MToKm(units, metres);
  return {LocalizationController::Get(descriptionKey), fmt::format("{0:.2f}", distance.Value),
          LocalizationController::Get(distance.LabelKey)};
}

// A window without this button is accepted and the action is simply dropped. The subscription is
// stored so that the click stays connected.
void PauseWindow::OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> action) {
  if (engine::UiButton* b = button.Get()) _subscriptions.push_back(b->Clicked.Subscribe(std::move(action)));
}

void PauseWindow::Init() {
  WindowParameterized::Init();
  OnClick(_garageButton, [] { GameplayStarter::Instance().LeaveGameplay(); });
  OnClick(_continueButton, [this] { Back(); });
  // The pause window closes before the callback runs, so the race is left with the window out of
  // the way. Restarting the race below keeps the same order.
  OnClick(_leaveRaceButton, [this] {
    Back();
    if (LeaveRace) LeaveRace();
  });
  OnClick(_restartRaceButton, [this] {
    Back();
    if (RestartRace) RestartRace();
  });
  OnClick(_restartButton, [] { GameplayStarter::Instance().RestartGameplay(); });
  OnClick(_replayButton, [] { DriveRecorder::WatchLastRace(); });
  OnClick(_quitButton, [] {
    auto* windows = WindowsController::Instance();
    if (!windows) return;
    ModalParameters parameters;
    parameters.MessageText = LocalizationController::Get("ui.exitGame");
    // Staying is the positive answer and quitting the negative one, so the quit action hangs on
    // NegativeCallback.
    parameters.PositiveText = LocalizationController::Get("ui.no");
    parameters.NegativeText = LocalizationController::Get("ui.exit");
    parameters.NegativeCallback = [] { ApplicationHelper::Quit(); };
    windows->Show(WindowType::Modal, std::move(parameters));
  });
  OnClick(_settingsButton, [] {
    if (auto* windows = WindowsController::Instance())
      windows->Show(WindowType::Options, OptionsParameters(OptionsTabType::Game));
  });
  AddAdsButtons();
}

// Needs the statistics to be loaded, since they hold the last claim times the buttons work with.
void PauseWindow::AddAdsButtons() {
  UserStatistics& statistics = UserStatistics::Instance();
  if (!statistics.IsInitialized()) return;
  const auto& rewards = GameCatalogs::Instance().Reward().Items();
  // Reward 1 (soft) left and 2 (hard) right of the panel, level with its buttons: the
  // panel with Restart and Quit fills the screen's height, so nothing fits below it.
  for (std::int32_t id : {1, 2}) {
    const RewardItem* reward = rewards.Find(id);
    // A reward missing from the catalog only costs its own button; the other is still made.
    if (!reward) continue;
    AdsRewardButton* button = AdsRewardButton::Create(GetTransform(), id == 1 ? "SoftAdsButton" : "HardAdsButton", 300, 96);
    engine::UiFactory::Rect(*button->GetGameObject()).SetAnchoredPosition({id == 1 ? -590.0f : 590.0f, -150});
    // Each button gets its own stored time, so claiming one reward does not start the other's
    // cooldown. The button keeps references to the reward and the time.
    button->Init(*reward, id == 1 ? statistics.AdsSoftLastTime() : statistics.AdsHardLastTime());
  }
}

void PauseWindow::Show() {
  WindowParameterized::Show();
  // Hide must undo this, so the two calls have to stay paired.
  TimeHelper::StopTime();
  ShowStatistics();
  ShowCareer();
  // With no IsRaceActive set, the window acts as if outside a race.
  const bool race = IsRaceActive && IsRaceActive();
  auto show = [](const engine::Ref<engine::UiButton>& button, bool shown) {
    if (engine::UiButton* b = button.Get()) b->GetGameObject()->SetActive(shown);
  };
  show(_garageButton, !race);
  show(_settingsButton, !race);
  show(_leaveRaceButton, race);
  show(_restartRaceButton, race);
  show(_restartButton, !race);
  // A replay is offered only outside a race and only when there is a recording to play.
  show(_replayButton, !race && DriveRecorder::HasLastRace());
  // Phones leave apps their own way.
  show(_quitButton, !ApplicationHelper::IsMobilePlatform());
}

void PauseWindow::Hide() {
  WindowParameterized::Hide();
  TimeHelper::StartTime();
}

void PauseWindow::ShowStatistics() {
  // No source and a source without an answer are treated alike: all three labels are hidden. The
  // zeros in the table only fill the rows and are not displayed.
  const std::optional<DriveStatisticsValues> statistics =
      StatisticsSource ? StatisticsSource(Parameters.Car()) : std::nullopt;
  const UnitsSystem units = UnitsConverters::CurrentUnits();
  const struct {
    // Refers to the window's own member, so the table is good only within this call.
    const engine::Ref<FormattedLabel>& label;
    float metres;
    const char* key;
  } lines[] = {{_driveLabel, statistics ? statistics->Drive : 0, "ui.distance"},
               {_driftLabel, statistics ? statistics->Drift : 0, "ui.drift"},
               {_jumpLabel, statistics ? statistics->Jump : 0, "ui.jump"}};
  for (const auto& line : lines) {
    FormattedLabel* label = line.label.Get();
    if (!label) continue;
    label->GetGameObject()->SetActive(statistics.has_value());
    if (!statistics) continue;
    const auto arguments = DistanceArguments(units, line.metres, line.key);
    label->UpdateText(arguments[0], arguments[1], arguments[2]);
  }
}

void PauseWindow::ShowCareer() {
  const std::optional<std::pair<int, int>> career = CareerSource ? CareerSource() : std::nullopt;
  // A total of zero or less hides the label and the bar, and also keeps the division below from
  // being reached.
  const bool shown = career && career->second > 0;
  if (FormattedLabel* label = _progressLabel.Get()) label->GetGameObject()->SetActive(shown);
  if (CommonBar* bar = _progressBar.Get()) bar->GetGameObject()->SetActive(shown);
  if (!shown) return;
  // A pair of 3 and 12 gives 0.25: the label gets "25" and the bar is filled to 0.25 of 1.
  const float share = static_cast<float>(career->first) / static_cast<float>(career->second);
  if (FormattedLabel* label = _progressLabel.Get())
    label->UpdateText(LocalizationController::Get("ui.career", fmt::format("{0:.0f}", share * 100)));
  if (CommonBar* bar = _progressBar.Get()) bar->UpdateValue(share, 1);
}

}  // namespace game
