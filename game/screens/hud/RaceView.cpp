/*
 * Fills and shows the race labels, runs the start countdown and shows the next turn. Init picks
 * the labels for the kind of race, and the Update methods then replace their texts as the race
 * goes on. The countdown is a routine run by the host component: it sets the texts and restarts
 * the scale, while Update, called per frame, grows the scale. The turn sign works apart from the
 * panel: ShowTurn sets it, SetTurnDistance refreshes the distance and HideTurn removes both.
 */
#include "game/screens/hud/RaceView.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Component.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {
namespace {

// The option is read only once the user data is initialized; until then distances are metric.
UnitsSystem CurrentUnits() {
  return UserData::Instance().IsInitialized() ? UserOptions::Instance().UnitsSystem().Value() : UnitsSystem::Metric;
}

}  // namespace

RaceView::RaceView(engine::Transform& hud, engine::Component& host)
    : _host(&host),
      _position(hud, "RacePosition", {0.5f, 1}, {-150, -60}, {260, 84}, 54),
      _time(hud, "RaceTime", {0.5f, 1}, {-150, -60}, {300, 84}, 50),
      _laps(hud, "RaceLaps", {0.5f, 1}, {130, -44}, {240, 52}, 30),
      _checkPoints(hud, "RaceCheckPoints", {0.5f, 1}, {130, -98}, {240, 52}, 30),
      _countdown(hud, "RaceCountdown", {0.5f, 0.62f}, {0, 0}, {520, 170}, 110, false),
      _turn(hud, "RaceTurn", {0.5f, 0.78f}, {0, 0}, {360, 90}, 46),
      _turnDistance(hud, "RaceTurnDistance", {0.5f, 0.78f}, {0, -70}, {200, 50}, 30) {
  Hide();
  StopCountdown();
  HideTurn();
}

void RaceView::Init(const RacePanel& panel) {
  // Place and time left share one spot on the screen, so exactly one of the two is shown.
  const bool time = panel.kind == RaceKind::Time;
  _maxLaps = panel.laps;
  _time.SetVisible(time);
  _position.SetVisible(!time);
  _laps.SetVisible(panel.laps != 1);
  _checkPoints.SetVisible(true);
  if (time) UpdateTimer(panel.timeSeconds);
  UpdateLaps(0, panel.laps);
  UpdateCheckPoints(0, panel.points);
  // With no cars known yet this shows "-/-" until the first real update.
  UpdatePosition(0, 0);
}

void RaceView::Hide() {
  for (HudLabel* label : {&_position, &_time, &_laps, &_checkPoints}) label->SetVisible(false);
}

std::string RaceView::FormatTime(float seconds) {
  // Rounding to whole milliseconds comes before the split, so a carry reaches the minutes: 59.9996
  // s becomes 60000 ms and reads "01:00:00", and 83.456 s reads "01:23:456".
  const int ms = static_cast<int>(std::lround(seconds * 1000));
  return fmt::format("{0:02}:{1:02}:{2:02}", ms / 60000, (ms / 1000) % 60, ms % 1000);
}

void RaceView::UpdateTimer(float secondsLeft) {
  // At zero or below the last text stays.
  if (secondsLeft > 0) _time.SetText(FormatTime(secondsLeft));
}

void RaceView::UpdateCheckPoints(int passed, int total) { _checkPoints.SetText(fmt::format("\u25C6 {0}/{1}", passed, total)); }

void RaceView::UpdateLaps(int lap, int laps) {
  // Laps passed count from 0 and the label from 1: lap 0 of 3 shows as 1, and after the last lap
  // min keeps it at 3 instead of 4.
  _laps.SetText(LocalizationController::Get("ui.race.lap", std::min(lap + 1, laps), laps));
}

void RaceView::UpdatePosition(int place, int cars) {
  _position.SetText(cars > 0 ? fmt::format("{0}/{1}", place, cars) : "-/-");
}

void RaceView::StartCountdown(std::function<void()> go) {
  // Ends a countdown still under way, so that two routines never write the same label and the
  // earlier one's go is not called later.
  StopCountdown();
  _countdownRoutine = _host->StartRoutine(Countdown(std::move(go)));
}

void RaceView::StopCountdown() {
  _countdownRoutine.Stop();
  _countdown.SetVisible(false);
}

// The ready text and the numbers 3, 2, 1 hold for one tick each, so go is called about four
// seconds in, together with the start text, which stays for one more tick. Stopping the routine
// before that means go is not called.
engine::Routine RaceView::Countdown(std::function<void()> go) {
  _countdown.SetVisible(true);
  _countdownScale = 0.4f;
  _countdown.SetText(LocalizationController::Get("ui.race.ready.header"));
  co_await engine::WaitForSeconds{TickDuration};
  for (int n = 3; n >= 1; --n) {
    _countdownScale = 0.4f;
    _countdown.SetText(std::to_string(n));
    co_await engine::WaitForSeconds{TickDuration};
  }
  _countdownScale = 0.4f;
  _countdown.SetText(LocalizationController::Get("ui.race.start.header"));
  if (go) go();
  co_await engine::WaitForSeconds{TickDuration};
  _countdown.SetVisible(false);
}

void RaceView::Update(float dt) {
  if (!_countdown.Visible()) return;
  // Each new text restarts at 0.4 and grows by 3 per second, so it reaches full size after 0.2
  // seconds and then holds.
  _countdownScale = std::min(1.0f, _countdownScale + dt * 3.0f);
  _countdown.SetScale(_countdownScale);
}

std::string RaceView::TurnText(const TurnSign& sign) {
  if (sign.finish) return "\u2691 \u2691 \u2691";
  if (sign.direction == TurnDirection::Forward) return "\u2191";
  static constexpr const char* kDegrees[] = {"45\u00B0", "90\u00B0", "135\u00B0", "180\u00B0"};
  // The value of sign.degrees is the index, so the table must keep the order of that enum. Finish
  // and forward signs have returned by now and don't use it.
  const char* degrees = kDegrees[static_cast<int>(sign.degrees)];
  return sign.direction == TurnDirection::Left ? fmt::format("\u2190 {0}", degrees) : fmt::format("{0} \u2192", degrees);
}

void RaceView::ShowTurn(const TurnSign& sign) {
  _sign = sign;
  // Matches the distance label being made visible below; SetTurnDistance only touches the
  // visibility when this flag changes.
  _turnFaded = false;
  _turn.SetText(TurnText(sign));
  _turn.SetColor(sign.finish ? engine::Color{1.0f, 0.85f, 0.2f} : engine::Color::White());
  _turn.SetVisible(true);
  _turnDistance.SetVisible(true);
}

void RaceView::SetTurnDistance(float metres) {
  const UnitValue value = UnitsConverters::MToM(CurrentUnits(), metres);
  _turnDistance.SetText(fmt::format("{0} {1}", static_cast<long>(std::lround(value.Value)),
                                    LocalizationController::Get(value.LabelKey)));
  // Close to the turn the distance gives way; it comes back if the car falls behind again.
  const bool near = value.Value < TurnDistanceThreshold;
  if (near != _turnFaded) {
    _turnFaded = near;
    _turnDistance.SetVisible(!near);
  }
}

void RaceView::HideTurn() {
  _turn.SetVisible(false);
  _turnDistance.SetVisible(false);
}

}  // namespace game
