/*
 * Lets two sliders edit camber and clearance in the window's working copy. Show loads the limits
 * and current values into the sliders; after that a slider change goes to the copy, then to the
 * preview, then to the labels. The labels are formatted from the copy and not from the sliders, so
 * they show what would be stored.
 */
#include "game/screens/garage/SuspensionCustomizationPanel.hpp"

#include <fmt/format.h>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiSlider.hpp"
#include "engine/ui/UiText.hpp"
#include "game/catalogs/CarCustomizationItem.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"

namespace game {

STREETLINE_COMPONENT(SuspensionCustomizationPanel);

void SuspensionCustomizationPanel::Visit(engine::Archive& a) {
  a.Field("_camberSlider", _camberSlider);
  a.Field("_clearanceSlider", _clearanceSlider);
  a.Field("_camberLabel", _camberLabel);
  a.Field("_clearanceLabel", _clearanceLabel);
}

void SuspensionCustomizationPanel::Init() {
  if (engine::UiSlider* slider = _camberSlider.Get())
    _camber = slider->ValueChanged.Subscribe([this](float v) { CamberChanged(v); });
  if (engine::UiSlider* slider = _clearanceSlider.Get())
    _clearance = slider->ValueChanged.Subscribe([this](float v) { ClearanceChanged(v); });
}

void SuspensionCustomizationPanel::Show() {
  CustomizationPanel::Show();
  if (CustomizationParameters* p = Parameters()) {
    const CarCustomizationItem* limits = p->CarData;
    if (engine::UiSlider* slider = _camberSlider.Get()) {
      // The range goes in before the value, so the value is set against this car's limits and not
      // those of a car shown earlier. Without a catalog entry the slider keeps the range it has.
      if (limits) slider->SetRange(limits->CamberMin, limits->CamberMax);
      slider->SetValue(p->UserData.Camber, false);
    }
    if (engine::UiSlider* slider = _clearanceSlider.Get()) {
      if (limits) slider->SetRange(limits->ClearanceMin, limits->ClearanceMax);
      slider->SetValue(p->UserData.Clearance, false);
    }
  }
  // Called directly, so the labels are filled on opening without waiting for a slider change.
  ShowValues();
  MoveCamera(CameraPointType::Suspension);
}

void SuspensionCustomizationPanel::CamberChanged(float degrees) {
  // A change that arrives before the window has passed its parameters has no copy to go to and is
  // dropped.
  if (!Parameters()) return;
  Parameters()->UserData.Camber = degrees;
  if (CarPreview* preview = Preview()) preview->SetCamber(degrees);
  ShowValues();
}

void SuspensionCustomizationPanel::ClearanceChanged(float metres) {
  if (!Parameters()) return;
  Parameters()->UserData.Clearance = metres;
  if (CarPreview* preview = Preview()) preview->SetClearance(metres);
  ShowValues();
}

void SuspensionCustomizationPanel::ShowValues() {
  if (!Parameters()) return;
  const CustomizationData& data = Parameters()->UserData;
  // Both labels carry an explicit sign: a camber of 3 reads "+3.0°". Clearance is kept in metres
  // and shown in millimetres with the sign turned: -0.03 reads "+30 mm" and 0.05 reads "-50 mm".
  if (engine::UiText* label = _camberLabel.Get()) label->SetText(fmt::format("{:+.1f}°", data.Camber));
  // A lower mount lifts the body: the player reads the change in ride height.
  if (engine::UiText* label = _clearanceLabel.Get()) label->SetText(fmt::format("{:+.0f} mm", -data.Clearance * 1000));
}

}  // namespace game
