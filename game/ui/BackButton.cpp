/*
 * Passes a button click on to the window that is current at that moment; the lookup waits for the
 * click, so the button follows window changes.
 */
#include "game/ui/BackButton.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

STREETLINE_COMPONENT(BackButton);

void BackButton::Visit(engine::Archive& a) { a.Field("_button", _button); }

void BackButton::Start() {
  // An assigned button wins over one on the same object.
  if (!_button) _button = GetComponent<engine::UiButton>();
  if (engine::UiButton* button = _button.Get())
    _click = button->Clicked.Subscribe([] {
      if (auto* controller = WindowsController::Instance())
        if (WindowSimple* current = controller->CurrentWindow()) current->Back();
    });
}

}  // namespace game
