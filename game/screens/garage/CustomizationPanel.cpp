/*
 * Gives the customization tabs shared access to the preview and the camera, either of which may be
 * absent, and one way to mark the chosen button of a row.
 */
#include "game/screens/garage/CustomizationPanel.hpp"

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"
#include "game/screens/lobby/CameraMover.hpp"
#include "game/screens/lobby/CarPreview.hpp"

namespace game {

CarPreview* CustomizationPanel::Preview() { return CarPreview::Instance(); }

void CustomizationPanel::MoveCamera(CameraPointType point) {
  if (CameraMover* camera = CameraMover::Instance()) camera->Move(point);
}

// Call it for every button of the row, not just the new choice, since it also puts the idle colour
// back on the others. Null is accepted, so an unassigned button needs no check by the caller.
void CustomizationPanel::Highlight(engine::UiButton* button, bool chosen) {
  if (!button) return;
  const engine::Color orange(1.0f, 0.62f, 0.1f, 1);
  if (auto* text = button->GetGameObject()->GetComponentInChildren<engine::UiText>()) {
    text->SetColor(chosen ? orange : engine::Color(0.66f, 0.69f, 0.76f, 1));
    return;
  }
  // A picture button has no caption to colour: its tile takes the colour instead.
  if (auto* tile = button->GetGameObject()->GetComponent<engine::UiImage>())
    tile->SetColor(chosen ? orange : engine::Color(0.12f, 0.13f, 0.17f, 1));
}

}  // namespace game
