/*
 * Turns pointer events into button events and into calls on the look handlers sitting on the same
 * object. Start gathers the handlers; from then on the interactable flag picks between the default
 * and disabled looks, while press and release switch between pressed and default. The colour and
 * scale handlers each hold one tween, which the next state replaces.
 */
#include "game/ui/ButtonController.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ui/ButtonHandler.hpp"

namespace game {

STREETLINE_COMPONENT(ButtonController);
STREETLINE_COMPONENT(ColorHandler);
STREETLINE_COMPONENT(ScaleHandler);
STREETLINE_COMPONENT(DebugHandler);

void ButtonController::Visit(engine::Archive& a) { a.Field("IsInteractable", _isInteractable); }

void ButtonController::Start() {
  _handlers.clear();
  for (ButtonHandler* handler : GetGameObject()->GetComponents<ButtonHandler>()) _handlers.emplace_back(handler);
  _started = true;
  ApplyLook();
}

void ButtonController::OnEnable() {
  // An enable that comes before Start finds no handlers gathered yet, and Start applies the look
  // itself. Later enables bring the look up to date with changes made while inactive.
  if (_started) ApplyLook();
}

void ButtonController::SetInteractable(bool interactable) {
  if (interactable == _isInteractable) return;
  _isInteractable = interactable;
  // An inactive button only stores the flag, and OnEnable shows it later; the event below is
  // raised in either case.
  if (_started && IsActiveAndEnabled()) ApplyLook();
  InteractableChanged.Raise(interactable);
}

void ButtonController::ApplyLook() {
  for (const auto& ref : _handlers)
    if (ButtonHandler* handler = ref.Get()) _isInteractable ? handler->OnDefault() : handler->OnDisabled();
}

void ButtonController::OnPointerClick(engine::PointerEventData&) {
  if (_isInteractable) Clicked.Raise();
}

void ButtonController::OnPointerDown(engine::PointerEventData&) {
  if (!_isInteractable) return;
  for (const auto& ref : _handlers)
    if (ButtonHandler* handler = ref.Get()) handler->OnPressed();
  Pressed.Raise();
}

void ButtonController::OnPointerUp(engine::PointerEventData&) {
  // A button disabled while held down stops here, so its disabled look is not overwritten and
  // UnPressed is not raised.
  if (!_isInteractable) return;
  for (const auto& ref : _handlers)
    if (ButtonHandler* handler = ref.Get()) handler->OnDefault();
  UnPressed.Raise();
}

void ColorHandler::Visit(engine::Archive& a) {
  a.Field("_target", _target);
  a.Field("_normalColor", _normalColor);
  a.Field("_pressedColor", _pressedColor);
  a.Field("_disabledColor", _disabledColor);
  a.Field("_duration", _duration);
}

void ColorHandler::AnimateTo(const engine::Color& color) {
  // Stopping the old tween first keeps two of them from driving the same colour when states change
  // faster than _duration.
  _tweener.Stop();
  engine::Graphic* target = _target.Get();
  if (!target) return;
  _tweener = engine::UiTween::Colorize(*target, color, {.duration = _duration, .ease = engine::Ease::OutQuad});
}

void ScaleHandler::Visit(engine::Archive& a) {
  a.Field("_target", _target);
  a.Field("_normalScale", _normalScale);
  a.Field("_pressedScale", _pressedScale);
  a.Field("_disabledScale", _disabledScale);
  a.Field("_duration", _duration);
}

void ScaleHandler::AnimateTo(const glm::vec3& scale) {
  _tweener.Stop();
  // Without an assigned target the handler scales its own object.
  engine::GameObject* target = _target ? _target.Get() : GetGameObject();
  _tweener = engine::UiTween::Scale(*this, target->GetTransform(), scale, {.duration = _duration, .ease = engine::Ease::OutQuad});
}

void DebugHandler::OnDefault() { engine::log::Error("[DebugHandler::OnDefault] {0} button is default", Name()); }
void DebugHandler::OnPressed() { engine::log::Error("[DebugHandler::OnPressed] {0} button is pressed", Name()); }
void DebugHandler::OnDisabled() { engine::log::Error("[DebugHandler::OnDisabled] {0} button is disabled", Name()); }

}  // namespace game
