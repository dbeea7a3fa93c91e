#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

// Raises Clicked on a click or on Submit while selected, if interactable.
class UiButton : public Selectable {
 public:
  Event<> Clicked;
  unsigned PointerEvents() const override { return Selectable::PointerEvents() | Click; }
  void OnPointerClick(PointerEventData&) override { Press(); }
  void OnSubmit() override { Press(); }

 private:
  void Press() {
    if (IsActiveAndEnabled() && IsInteractable()) Clicked.Raise();
  }
};

// An on/off switch; the checkmark graphic shows while on.
class UiToggle : public Selectable {
 public:
  void Visit(Archive& a) override;
  void Start() override;
  Event<bool> ValueChanged;
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on, bool notify = true);
  unsigned PointerEvents() const override { return Selectable::PointerEvents() | Click; }
  void OnPointerClick(PointerEventData&) override { Flip(); }
  void OnSubmit() override { Flip(); }

 private:
  void Flip() {
    if (IsInteractable()) SetIsOn(!_isOn);
  }
  void Show();
  bool _isOn = false;
  Ref<GameObject> _checkmark;
};

}  // namespace engine
