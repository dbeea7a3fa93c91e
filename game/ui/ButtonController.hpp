#pragma once
// A pointer-driven button whose look is made by the handlers on its object.
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "engine/core/Component.hpp"

namespace game {

class ButtonHandler;

class ButtonController : public engine::Component, public engine::UiPointerHandler {
 public:
  engine::Event<> Clicked, Pressed, UnPressed;
  // Raised on every change of IsInteractable.
  engine::Event<bool> InteractableChanged;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnEnable() override;

  bool IsInteractable() const { return _isInteractable; }
  void SetInteractable(bool interactable);

  unsigned PointerEvents() const override { return Click | Down | Up; }
  void OnPointerClick(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override;
  void OnPointerUp(engine::PointerEventData&) override;

 private:
  void ApplyLook();
  bool _isInteractable = true;
  bool _started = false;
  std::vector<engine::Ref<ButtonHandler>> _handlers;
};

}  // namespace game
