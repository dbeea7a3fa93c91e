/*
 * Fills the start screen: StartupView sets its labels once through Init, and StartupBar is updated
 * for each step that starts. Both find their widgets through references read in Visit, and a
 * widget that isn't set is skipped, so a scene may leave some out.
 */
#include "game/session/startup/StartupView.hpp"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiText.hpp"
#include "game/foundation/DefineHelper.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/ui/GameSprites.hpp"
#include "game/ui/Labels.hpp"

namespace game {

STREETLINE_COMPONENT(StartupView);
STREETLINE_COMPONENT(StartupBar);

namespace {

// Switches the label's whole object, not just its text.
void Show(engine::UiText* label, bool visible) {
  if (label) label->GetGameObject()->SetActive(visible);
}

}  // namespace

void StartupView::Visit(engine::Archive& a) {
  a.Field("_versionLabel", _versionLabel);
  a.Field("_copyrightLabel", _copyrightLabel);
  a.Field("_testLabel", _testLabel);
  a.Field("_debugLabel", _debugLabel);
}

void StartupView::Init() {
  // The start screen is the first UI of the run: the icons its labels use must exist.
  GameSprites::EnsureRegistered();
  const GameSettings& settings = *GameSettings::Instance();
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  const std::string version = settings.GetFullVersionName();
  if (auto* label = _versionLabel.Get()) label->SetText(version);
  if (auto* label = _copyrightLabel.Get())
    label->SetText(fmt::format("\u00A9 {0} Streetline team. All rights reserved.", static_cast<int>(today.year())));
  // Both labels are set either way, so their state in the saved scene doesn't matter.
  Show(_testLabel.Get(), settings.IsTest);
  Show(_debugLabel.Get(), DefineHelper::IsDebug());
  engine::log::Info("[StartupView::Init] Version {0}", version);
}

void StartupBar::Visit(engine::Archive& a) {
  a.Field("_progressLabel", _progressLabel);
  a.Field("_progressBar", _progressBar);
}

// A step number of 80 with a highest number of 110 gives the text "80/110", and the bar gets the
// same two values as floats. The text is logged even when there is no label.
void StartupBar::UpdateProgress(int value, int maxValue) {
  const std::string text = fmt::format("{0}/{1}", value, maxValue);
  if (auto* label = _progressLabel.Get()) label->SetText(text);
  if (auto* bar = _progressBar.Get()) bar->UpdateValue(static_cast<float>(value), static_cast<float>(maxValue));
  engine::log::Info("[StartupBar::UpdateProgress] {0}", text);
}

}  // namespace game
