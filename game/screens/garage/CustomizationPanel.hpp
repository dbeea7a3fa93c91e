#pragma once
// What the customization window's tabs share: the window's working copy of the
// car's look, the preview it is shown on and the camera that frames the part.
#include <cstdint>

#include "game/ui/CustomizationParameters.hpp"
#include "game/ui/Tabs.hpp"

namespace engine {
class UiButton;
}

namespace game {

class CarPreview;
enum class CameraPointType : std::uint8_t;

class CustomizationPanel : public PanelBase {
 public:
  // The window's parameters: every tab edits the same copy.
  void Show(CustomizationParameters& parameters) {
    _parameters = &parameters;
    Show();
  }
  using PanelBase::Show;
  // The chosen one of a row of buttons: its caption in the accent colour, or its tile when it has none.
  static void Highlight(engine::UiButton* button, bool chosen);

 protected:
  CustomizationParameters* Parameters() const { return _parameters; }
  static CarPreview* Preview();
  static void MoveCamera(CameraPointType point);

 private:
  CustomizationParameters* _parameters = nullptr;
};

}  // namespace game
