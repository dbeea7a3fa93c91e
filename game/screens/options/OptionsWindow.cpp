/*
 * Loads the player's options into the window's controls and stores them back when it closes. Init
 * fills the controls and subscribes the volume sliders, the full screen toggle and the tabs, which
 * act at once. The switchers and the sensitivity slider are only read in Apply, which runs from
 * Hide, or from OnDestroy if the window is still active. Controls are optional throughout: one
 * that is not set is skipped and its option left alone.
 */
#include "game/screens/options/OptionsWindow.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/foundation/ApplicationHelper.hpp"
#include "game/data/EngineSettings.hpp"
#include "game/data/UserData.hpp"
#include "game/data/UserOptions.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/screens/options/OptionsSwitcher.hpp"

namespace game {

STREETLINE_COMPONENT(OptionsWindow);

namespace {

void SetSwitcher(engine::Ref<OptionsSwitcher>& switcher, int index) {
  if (OptionsSwitcher* s = switcher.Get()) s->SetIndex(index);
}

// Casts the switcher's index straight to the enum, so the order of its choices must match the
// enum's values.
template <class E>
void StoreIndex(engine::Ref<OptionsSwitcher>& switcher, PersistentEnum<E>& option) {
  if (OptionsSwitcher* s = switcher.Get()) option.SetValue(static_cast<E>(s->Index()));
}

}  // namespace

// For example, version "1.2" on desktop without ads at quality 2 gives "1.2_DNH". A quality
// outside 0 to 3 ends in "0" instead of a letter.
std::string OptionsWindow::VersionText(const std::string& fullVersion, bool mobile, bool noAds, int quality) {
  static constexpr const char* kQuality[] = {"L", "M", "H", "U"};
  const char* letter = quality >= 0 && quality <= 3 ? kQuality[quality] : "0";
  return fullVersion + "_" + (mobile ? "M" : "D") + (noAds ? "N" : "A") + letter;
}

void OptionsWindow::Visit(engine::Archive& a) {
  a.Field("_versionLabel", _versionLabel);
  a.Field("_sensitivitySlider", _sensitivitySlider);
  a.Field("_unitsSystemSwitcher", _unitsSystemSwitcher);
  a.Field("_mapModeSwitcher", _mapModeSwitcher);
  a.Field("_musicVolumeSlider", _musicVolumeSlider);
  a.Field("_soundsVolumeSlider", _soundsVolumeSlider);
  a.Field("_fpsLimitationSwitcher", _fpsLimitationSwitcher);
  a.Field("_effectsQualitySwitcher", _effectsQualitySwitcher);
  a.Field("_screenResolutionSwitcher", _screenResolutionSwitcher);
  a.Field("_fullscreenToggle", _fullscreenToggle);
  // Tabs and panels share one order, that of OptionsTabType, because OpenTab and the click
  // handlers use the enum value as the array index.
  a.Field("_gameTab", _tabs[0]);
  a.Field("_graphicsTab", _tabs[1]);
  a.Field("_soundsTab", _tabs[2]);
  a.Field("_languageTab", _tabs[3]);
  a.Field("_gamePanel", _panels[0]);
  a.Field("_graphicsPanel", _panels[1]);
  a.Field("_soundsPanel", _panels[2]);
  a.Field("_languagePanel", _panels[3]);
}

void OptionsWindow::Init() {
  WindowSimple::Init();
  UserOptions& options = UserOptions::Instance();
  SetSwitcher(_effectsQualitySwitcher, static_cast<int>(options.Quality().Value()));
  SetSwitcher(_screenResolutionSwitcher, static_cast<int>(options.ScreenResolution().Value()));
  SetSwitcher(_unitsSystemSwitcher, static_cast<int>(options.UnitsSystem().Value()));
  SetSwitcher(_mapModeSwitcher, static_cast<int>(options.MapMode().Value()));
  // Index 0 is unlimited and 1 is locked; Apply reads it back the same way.
  SetSwitcher(_fpsLimitationSwitcher, options.LockFps().Value() ? 1 : 0);
  if (engine::UiSlider* slider = _sensitivitySlider.Get()) slider->SetValue(options.Sensitivity().Value(), false);
  if (engine::UiSlider* slider = _musicVolumeSlider.Get()) {
    // The stored value is set before the handler is subscribed, so loading it cannot write it back
    // through the handler.
    slider->SetValue(options.MusicVolume().Value(), false);
    _music = slider->ValueChanged.Subscribe([](float v) { UserOptions::Instance().MusicVolume().SetValue(v); });
  }
  if (engine::UiSlider* slider = _soundsVolumeSlider.Get()) {
    slider->SetValue(options.SoundsVolume().Value(), false);
    _sounds = slider->ValueChanged.Subscribe([](float v) { UserOptions::Instance().SoundsVolume().SetValue(v); });
  }
  if (engine::UiToggle* toggle = _fullscreenToggle.Get()) {
    // Desktop only: phones are always full screen.
    toggle->GetGameObject()->SetActive(!ApplicationHelper::IsMobilePlatform());
    const auto current = EngineSettings::CurrentResolution();
    // If no current resolution is known, the toggle shows off.
    toggle->SetIsOn(current ? current->FullScreen : false, false);
    _fullscreen = toggle->ValueChanged.Subscribe([](bool on) {
      // The resolution is read again at each click, so a size changed since Init is kept and only
      // the full screen flag differs. Without a current one, the screen's size is used.
      EngineSettings::Resolution resolution = EngineSettings::CurrentResolution().value_or(EngineSettings::ScreenSize());
      resolution.FullScreen = on;
      EngineSettings::SetResolution(resolution);
    });
  }
  for (std::size_t i = 0; i < _tabs.size(); ++i)
    if (engine::UiButton* tab = _tabs[i].Get())
      _tabClicks[i] = tab->Clicked.Subscribe([this, i] { OpenTab(static_cast<OptionsTabType>(i)); });
}

void OptionsWindow::Show() {
  WindowSimple::Show();
  // The tab comes from the parameters the window was shown with, not from the tab last open.
  OpenTab(Parameters.Type());
  if (engine::UiText* label = _versionLabel.Get()) {
    // The flag is read only once the user data is initialized; until then the label shows A. The
    // label is built on each Show, so a quality changed in the window appears in it at the next
    // opening.
    const bool noAds = UserData::Instance().IsInitialized() && UserData::Instance().HaveNoAds().Value();
    label->SetText(VersionText(GameSettings::Instance()->GetFullVersionName(), ApplicationHelper::IsMobilePlatform(),
                               noAds, static_cast<int>(UserOptions::Instance().Quality().Value())));
  }
}

void OptionsWindow::Hide() {
  WindowSimple::Hide();
  Apply();
}

void OptionsWindow::OnDestroy() {
  // A window destroyed while still open has its choices stored here, since they would otherwise be
  // lost.
  if (IsActive) Apply();
}

// Activates the chosen panel, deactivates the others and highlights the matching tab's text. It
// can be called again for the open tab without harm.
void OptionsWindow::OpenTab(OptionsTabType tab) {
  _tab = tab;
  for (std::size_t i = 0; i < _panels.size(); ++i) {
    const bool open = static_cast<std::size_t>(tab) == i;
    if (engine::GameObject* panel = _panels[i].Get()) panel->SetActive(open);
    if (engine::UiButton* button = _tabs[i].Get())
      if (auto* text = button->GetGameObject()->GetComponentInChildren<engine::UiText>())
        text->SetColor(open ? engine::Color(1.0f, 0.62f, 0.1f, 1) : engine::Color(0.66f, 0.69f, 0.76f, 1));
  }
}

void OptionsWindow::Apply() {
  UserOptions& options = UserOptions::Instance();
  StoreIndex(_effectsQualitySwitcher, options.Quality());
  StoreIndex(_screenResolutionSwitcher, options.ScreenResolution());
  StoreIndex(_unitsSystemSwitcher, options.UnitsSystem());
  StoreIndex(_mapModeSwitcher, options.MapMode());
  // The slider's own range is not relied on: a value of 0.1 is stored as 0.2, and 1.5 as 1.0.
  if (engine::UiSlider* slider = _sensitivitySlider.Get())
    options.Sensitivity().SetValue(std::clamp(slider->Value(), MinSensitivity, MaxSensitivity));
  if (OptionsSwitcher* fps = _fpsLimitationSwitcher.Get()) options.LockFps().SetValue(fps->Index() == 1);
}

}  // namespace game
