/*
 * Fills the start screen's labels from the game settings and turns step counts into a progress
 * text and a bar fraction. Init() reads the settings once, so later changes to them show only
 * after another call.
 */
#include "game/core/startup/StartupView.hpp"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/core/DefineHelper.hpp"
#include "game/net/GameSettings.hpp"

namespace game {

STREETLINE_COMPONENT(StartupView);
STREETLINE_COMPONENT(StartupBar);

void StartupView::Init() {
  const GameSettings& settings = *GameSettings::Instance();
  // The system clock counts in UTC, so around New Year this year can differ from the local one.
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  _versionLabel.text = settings.GetFullVersionName();
  _copyrightLabel.text = fmt::format("\u00A9 {0} Streetline team. All rights reserved.", static_cast<int>(today.year()));
  _testLabel.visible = settings.IsTest;
  _debugLabel.visible = DefineHelper::IsDebug();
  engine::log::Info("[StartupView::Init] Version {0}", _versionLabel.text);
}

void StartupBar::UpdateProgress(int value, int maxValue) {
  _progressLabel = fmt::format("{0}/{1}", value, maxValue);
  // The casts avoid integer division: 3 of 4 gives 0.75, not 0. A maximum of 0 gives an empty bar
  // instead of a division by zero. The value is not clamped, so callers keep it within 0 to
  // maxValue.
  _progressBar = maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.0f;
  engine::log::Info("[StartupBar::UpdateProgress] {0}", _progressLabel);
}

}  // namespace game
