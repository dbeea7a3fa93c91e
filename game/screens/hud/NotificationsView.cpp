/*
 * Shows the jump and drift distances, short notices and the career bar, each in a HudLabel of its
 * own. Notices run out through a remaining time that Update counts down, while the distance lines
 * stay until a negative value arrives. The career bar has a separate clock, _careerTime, which is
 * below 0 while idle; the dashboard is hidden as long as the bar runs.
 */
#include "game/screens/hud/NotificationsView.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "game/data/RewardsHelper.hpp"
#include "game/data/UnitsConverters.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/hud/DashboardView.hpp"

namespace game {
namespace {

// The unit option comes with the profile, so without one the text falls back to metric.
UnitsSystem CurrentUnits() {
  return UserData::Instance().IsInitialized() ? UserOptions::Instance().UnitsSystem().Value() : UnitsSystem::Metric;
}

// Rounds to a whole number, halves away from zero, so 12.5 reads as 13 before the localized unit.
std::string Number(const UnitValue& value) {
  return fmt::format("{0} {1}", static_cast<long>(std::lround(value.Value)), LocalizationController::Get(value.LabelKey));
}

}  // namespace

NotificationsView::NotificationsView(engine::Transform& hud, DashboardView* dashboard)
    : _jump(hud, "JumpProgress", {0.5f, 0.7f}, {0, 0}, {420, 90}, 52),
      _drift(hud, "DriftProgress", {0.5f, 0.7f}, {0, -100}, {420, 80}, 44),
      _jumpFail(hud, "JumpFail", {0.5f, 0.58f}, {0, 0}, {520, 80}, 42),
      _speedFail(hud, "SpeedFail", {0.5f, 0.58f}, {0, -90}, {520, 80}, 42),
      _reward(hud, "RewardNotice", {0.5f, 0.5f}, {0, 60}, {520, 90}, 50),
      _career(hud, "CareerProgress", {0.5f, 0}, {0, 170}, {640, 70}, 36),
      _dashboard(dashboard) {
  for (HudLabel* label : {&_jump, &_drift, &_jumpFail, &_speedFail, &_reward, &_career}) label->SetVisible(false);
  _jumpFail.SetColor({1.0f, 0.45f, 0.35f});
  _speedFail.SetColor({1.0f, 0.45f, 0.35f});
  _reward.SetColor({1.0f, 0.86f, 0.3f});
}

std::string NotificationsView::DistanceText(float metres) { return Number(UnitsConverters::MToM(CurrentUnits(), metres)); }
std::string NotificationsView::SpeedText(float kph) { return Number(UnitsConverters::KphToKph(CurrentUnits(), kph)); }

void NotificationsView::ShowJumpProgress(float metres) {
  // Zero already counts as progress and shows; only a negative value hides the line.
  _jump.SetVisible(metres >= 0);
  if (metres >= 0) _jump.SetText(LocalizationController::Get("ui.jump") + " " + DistanceText(metres));
}

void NotificationsView::ShowDriftProgress(float metres) {
  _drift.SetVisible(metres >= 0);
  if (metres >= 0) _drift.SetText(LocalizationController::Get("ui.drift") + " " + DistanceText(metres));
}

// The text is replaced at once even when the time is not renewed: if half a second was left, the
// new text shows for just that half second.
void NotificationsView::Show(Notice& notice, const std::string& text) {
  notice.label->SetText(text);
  notice.label->SetVisible(true);
  // A new notice while one shows does not extend it: the earlier hide time holds.
  if (notice.left <= 0) notice.left = ShowDuration;
}

void NotificationsView::ShowJumpFail() { Show(_jumpFailNotice, LocalizationController::Get("ui.hud.jumpFailed")); }

void NotificationsView::ShowSpeedFail(float kph) {
  Show(_speedFailNotice, LocalizationController::Get("ui.hud.speedFailed") + "  " + SpeedText(kph));
}

void NotificationsView::ShowReward(const CommonReward& reward) {
  Show(_rewardNotice, "+ " + RewardsHelper::GetRewardText(reward));
}

void NotificationsView::ShowCareerProgress(int current, int next, int max) {
  // Stays off until Update finishes the bar and turns it on again, so the view has to go on being
  // updated.
  if (DashboardView* dashboard = _dashboard.Get()) dashboard->GetGameObject()->SetActive(false);
  _careerFrom = static_cast<float>(current);
  _careerTo = static_cast<float>(next);
  // At least 1, because Update divides by it.
  _careerMax = static_cast<float>(std::max(max, 1));
  _careerTime = 0;
  _career.SetVisible(true);
  // Draws the bar at its starting value right away; a step of 0 moves no clock.
  Update(0);
}

void NotificationsView::Update(float dt) {
  for (Notice* notice : {&_jumpFailNotice, &_speedFailNotice, &_rewardNotice}) {
    if (notice->left <= 0) continue;
    notice->left -= dt;
    if (notice->left <= 0) notice->label->SetVisible(false);
  }
  if (_careerTime < 0) return;
  _careerTime += dt;
  // Stays 0 through the start delay, rises to 1 over CareerMoveTime, then holds at 1 for the time
  // before the bar is hidden.
  const float moving = std::clamp((_careerTime - CareerStartDelay) / CareerMoveTime, 0.0f, 1.0f);
  const float value = _careerFrom + (_careerTo - _careerFrom) * moving;
  // Going from 3 to 5 out of 10, halfway through the value is 4, and 4 / 10 * 20 fills 8 of the 20
  // squares.
  const int filled = static_cast<int>(std::lround(value / _careerMax * 20));
  std::string bar;
  for (int i = 0; i < 20; ++i) bar += i < filled ? "\u25A0" : "\u25A1";
  // The percentage is that of the target, not of the moving bar: in the same example it reads 50
  // from the first frame on.
  _career.SetText(LocalizationController::Get("ui.career", fmt::format("{0:.0f}", _careerTo / _careerMax * 100)) + "  " + bar);
  if (_careerTime >= CareerStartDelay + CareerMoveTime + CareerDisableDelay) {
    // Back to the idle mark, so the next Update returns early and does not switch the dashboard on
    // again.
    _careerTime = -1;
    _career.SetVisible(false);
    if (DashboardView* dashboard = _dashboard.Get()) dashboard->GetGameObject()->SetActive(true);
  }
}

}  // namespace game
