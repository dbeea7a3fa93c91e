#include "game/ui/WindowBase.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/WindowsController.hpp"

namespace game {

// A window with no behaviour of its own (plain screens and tests).
STREETLINE_COMPONENT(WindowSimple);

void WindowBase::Init() { _canvas = GetComponent<engine::Canvas>(); }

void WindowBase::Back() {
  if (auto* controller = WindowsController::Instance()) controller->Back();
}

void WindowBase::SetActivity(bool isActive) {
  IsActive = isActive;
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(isActive);
}

}  // namespace game
