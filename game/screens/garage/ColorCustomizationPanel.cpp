/*
 * Routes one colour picker to whichever car part is selected, and a text field to the plate.
 * Selecting a tab loads that part's colour into the picker and aims the camera; a pick then
 * travels back into the window's working copy and on to the preview. Nothing is saved here, and
 * before the window has passed its parameters there is no copy, so edits are dropped.
 */
#include "game/screens/garage/ColorCustomizationPanel.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/HsvColorPicker.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiInputField.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"

namespace game {

STREETLINE_COMPONENT(ColorCustomizationPanel);

void ColorCustomizationPanel::Visit(engine::Archive& a) {
  a.Field("_bodyButton", _partButtons[0]);
  a.Field("_windowsButton", _partButtons[1]);
  a.Field("_wheelsButton", _partButtons[2]);
  a.Field("_colorPicker", _colorPicker);
  a.Field("_numberInput", _numberInput);
}

void ColorCustomizationPanel::Init() {
  if (engine::HsvColorPicker* picker = _colorPicker.Get())
    _picked = picker->ColorChanged.Subscribe([this](const engine::Color& c) { ColorChanged(c); });
  if (engine::UiInputField* input = _numberInput.Get())
    _typed = input->ValueChanged.Subscribe([this](const std::string& text) { NumberChanged(text); });
  // Slot i stands for tab i + 1 because None takes 0: slot 0 is Body (1) and slot 2 is Wheels (3).
  // Visit has to bind the buttons in that same order.
  for (std::size_t i = 0; i < _partButtons.size(); ++i)
    if (engine::UiButton* button = _partButtons[i].Get())
      _partClicks[i] = button->Clicked.Subscribe([this, i] { SelectTab(static_cast<ColorTabType>(i + 1)); });
}

void ColorCustomizationPanel::Show() {
  CustomizationPanel::Show();
  if (engine::UiInputField* input = _numberInput.Get(); input && Parameters()) input->SetText(Parameters()->UserData.Number);
  SelectTab(DefaultColorTab);
}

// The result points into the shared working copy, so writing through it edits the look itself.
// Null covers None, an unknown tab and a panel without parameters.
engine::Color* ColorCustomizationPanel::ColorOf(ColorTabType tab) {
  if (!Parameters()) return nullptr;
  CustomizationData& data = Parameters()->UserData;
  switch (tab) {
    case ColorTabType::Body: return &data.BodyColor;
    case ColorTabType::Windows: return &data.WindowsColor;
    case ColorTabType::Wheels: return &data.WheelsColor;
    default: return nullptr;
  }
}

void ColorCustomizationPanel::SelectTab(ColorTabType tab) {
  // Set before the picker is loaded: should the picker report the loaded colour as a change, it is
  // written to the part just opened and not over the one just left.
  _currentColorTabType = tab;
  for (std::size_t i = 0; i < _partButtons.size(); ++i)
    Highlight(_partButtons[i].Get(), static_cast<std::size_t>(tab) == i + 1);
  // For None there is no colour: no button is highlighted, the picker gets transparent black and
  // the camera is sent to None.
  const engine::Color* color = ColorOf(tab);
  if (engine::HsvColorPicker* picker = _colorPicker.Get()) picker->SetPickedColor(color ? *color : engine::Color(0, 0, 0, 0));
  // Body, Windows and Wheels have camera points one above their tab numbers.
  MoveCamera(color ? static_cast<CameraPointType>(static_cast<int>(tab) + 1) : CameraPointType::None);
}

void ColorCustomizationPanel::ColorChanged(const engine::Color& color) {
  // A colour picked while no tab is chosen paints the body.
  if (_currentColorTabType == ColorTabType::None) _currentColorTabType = ColorTabType::Body;
  engine::Color* target = ColorOf(_currentColorTabType);
  if (!target) {
    engine::log::Warning("[ColorCustomizationPanel::SaveColor] Unassigned tab received: {0}",
                         static_cast<int>(_currentColorTabType));
    return;
  }
  // The picker knows no alpha: the part keeps its own (tinted glass stays see-through).
  *target = {color.r, color.g, color.b, target->a};
  // The cast needs CarPart to number body, windows and wheels the way ColorTabType does. The value
  // sent is the merged one, with the part's own alpha.
  if (CarPreview* preview = Preview()) preview->SetColor(static_cast<CarPart>(_currentColorTabType), *target);
}

void ColorCustomizationPanel::NumberChanged(const std::string& text) {
  if (!Parameters()) return;
  // The copy takes the text even when there is no preview to show it on.
  Parameters()->UserData.Number = text;
  if (CarPreview* preview = Preview()) preview->SetNumber(text);
}

}  // namespace game
