#pragma once
// Wheel camber and ride height within the car's catalog limits, shown live.
#include "engine/core/Event.hpp"
#include "game/screens/garage/CustomizationPanel.hpp"

namespace engine {
class UiSlider;
class UiText;
}  // namespace engine

namespace game {

class SuspensionCustomizationPanel : public CustomizationPanel {
 public:
  void Visit(engine::Archive& a) override;
  void Init() override;
  using CustomizationPanel::Show;
  void Show() override;

  void CamberChanged(float degrees);
  void ClearanceChanged(float metres);

 private:
  void ShowValues();

  engine::Ref<engine::UiSlider> _camberSlider, _clearanceSlider;
  engine::Ref<engine::UiText> _camberLabel, _clearanceLabel;
  engine::Subscription _camber, _clearance;
};

}  // namespace game
