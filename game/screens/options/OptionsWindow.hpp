#pragma once
// The options: game (units, map, sensitivity, keys, full screen), graphics
// (quality, resolution, frame rate), sounds (music, effects) and language, one
// section per tab. Volumes and language act at once; the rest is stored when
// the window closes.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/EnumNames.hpp"
#include "engine/core/Event.hpp"
#include "game/data/OptionEnums.hpp"
#include "game/ui/IWindowParameters.hpp"
#include "game/ui/WindowBase.hpp"

namespace engine {
class UiButton;
class UiSlider;
class UiText;
class UiToggle;
}  // namespace engine

namespace game {

class OptionsSwitcher;

enum class OptionsTabType : std::uint8_t { Game = 0, Graphics = 1, Sounds = 2, Language = 3 };

struct OptionsParameters : WindowTabulatedParameters<OptionsTabType> {
  explicit OptionsParameters(OptionsTabType type = OptionsTabType::Game) : WindowTabulatedParameters(type) {}
};

class OptionsWindow : public WindowParameterized<OptionsParameters> {
 public:
  static constexpr float MinSensitivity = 0.2f, MaxSensitivity = 1.0f;

  // The full version name, then D or M, N (no ads) or A, and the quality letter.
  static std::string VersionText(const std::string& fullVersion, bool mobile, bool noAds, int quality);

  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  using WindowParameterized<OptionsParameters>::Show;
  void Show() override;
  void Hide() override;
  void OnDestroy() override;

  void OpenTab(OptionsTabType tab);
  OptionsTabType Tab() const { return _tab; }
  // Stores the switchers and the sensitivity into the player's options.
  void Apply();

 private:
  engine::Ref<engine::UiText> _versionLabel;
  engine::Ref<engine::UiSlider> _sensitivitySlider, _musicVolumeSlider, _soundsVolumeSlider;
  engine::Ref<OptionsSwitcher> _unitsSystemSwitcher, _mapModeSwitcher, _fpsLimitationSwitcher,
      _effectsQualitySwitcher, _screenResolutionSwitcher, _frameCapSwitcher, _vsyncSwitcher;
  engine::Ref<engine::UiToggle> _fullscreenToggle;
  std::array<engine::Ref<engine::UiButton>, 4> _tabs;
  std::array<engine::Ref<engine::GameObject>, 4> _panels;
  OptionsTabType _tab = OptionsTabType::Game;
  engine::Subscription _music, _sounds, _fullscreen, _privacy;
  std::array<engine::Subscription, 4> _tabClicks;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::OptionsTabType, {game::OptionsTabType::Game, "Game"},
                      {game::OptionsTabType::Graphics, "Graphics"}, {game::OptionsTabType::Sounds, "Sounds"},
                      {game::OptionsTabType::Language, "Language"});
