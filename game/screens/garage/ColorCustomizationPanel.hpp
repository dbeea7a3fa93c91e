#pragma once
// Paint for the body, the windows and the wheels from one colour picker, and
// the number plate's text. Every change shows on the preview at once.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Event.hpp"
#include "game/screens/garage/CustomizationPanel.hpp"

namespace engine {
class HsvColorPicker;
class UiInputField;
}  // namespace engine

namespace game {

enum class ColorTabType : std::uint8_t { None = 0, Body = 1, Windows = 2, Wheels = 3 };

class ColorCustomizationPanel : public CustomizationPanel {
 public:
  static constexpr ColorTabType DefaultColorTab = ColorTabType::Body;

  void Visit(engine::Archive& a) override;
  void Init() override;
  using CustomizationPanel::Show;
  void Show() override;

  void SelectTab(ColorTabType tab);
  void ColorChanged(const engine::Color& color);
  void NumberChanged(const std::string& text);
  ColorTabType CurrentTab() const { return _currentColorTabType; }

 private:
  // The copy's colour of a part tab; none for any other.
  engine::Color* ColorOf(ColorTabType tab);

  std::array<engine::Ref<engine::UiButton>, 3> _partButtons;  // body, windows, wheels
  engine::Ref<engine::HsvColorPicker> _colorPicker;
  engine::Ref<engine::UiInputField> _numberInput;
  ColorTabType _currentColorTabType = ColorTabType::None;
  std::array<engine::Subscription, 3> _partClicks;
  engine::Subscription _picked, _typed;
};

}  // namespace game
