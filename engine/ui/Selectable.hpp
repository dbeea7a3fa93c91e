#pragma once
// Base of the widgets the player operates: interactable or not, tinted by its
// state (normal, highlighted, pressed, selected, disabled), and reachable with
// the arrow keys or a gamepad's stick from its neighbours.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/UiPointerEvents.hpp"

namespace engine {

class Graphic;
enum class UiKey;

class Selectable : public Component, public UiPointerHandler {
 public:
  void Visit(Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  bool IsInteractable() const;
  void SetInteractable(bool interactable) { _interactable = interactable; }
  // A widget made inert on purpose (a selected tab) keeps its own colours instead of the disabled tint.
  void SetTintSuspended(bool suspended);
  // Drawn, on an enabled canvas and taking input: what navigation may reach.
  bool IsReachable() const;
  // Whether a click at its middle would land on it: keys do not move to widgets under another window.
  bool IsUncovered() const;
  bool IsSelected() const;
  bool IsPressed() const { return _pressed; }
  Graphic* TargetGraphic() const;

  unsigned PointerEvents() const override { return Down | Up | Enter | Exit; }
  void OnPointerDown(PointerEventData&) override { _pressed = true; }
  void OnPointerUp(PointerEventData&) override { _pressed = false; }
  void OnPointerEnter(PointerEventData&) override { _hovered = true; }
  void OnPointerExit(PointerEventData&) override { _hovered = false; }

  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // A key while selected; true when used (Submit calls OnSubmit).
  virtual bool OnKey(UiKey key);
  virtual void OnSubmit() {}
  virtual void OnTextInput(const std::string&) {}

  // The best reachable neighbour in a direction (y up), or none.
  Selectable* FindSelectable(glm::vec2 direction) const;
  // Moves the selection for an arrow key; with nothing (or a covered widget) selected, selects the
  // last made widget that can be reached, which sits in the topmost window.
  static void Navigate(UiKey key);
  static std::vector<Selectable*> AllReachable();

 private:
  Color StateColor() const;
  bool _interactable = true;
  Ref<Graphic> _targetGraphic;
  bool _tint = true;
  Color _normalColor = Color::White();
  Color _highlightedColor{0.92f, 0.92f, 0.92f, 1};
  Color _pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color _selectedColor{0.92f, 0.92f, 0.92f, 1};
  Color _disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  Color _currentTint = Color::White();
  bool _pressed = false, _hovered = false, _tintStarted = false, _tintSuspended = false;
};

}  // namespace engine
