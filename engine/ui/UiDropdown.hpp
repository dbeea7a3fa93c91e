#pragma once
// A button showing the chosen option; clicking opens the list of options over
// everything else, and picking one (or clicking beside the list) closes it.
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class UiText;

class UiDropdown : public Selectable {
 public:
  void Visit(Archive& a) override;
  void Start() override;
  void OnDisable() override;

  Event<int> ValueChanged;
  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  void SetOptionText(std::size_t index, std::string text);
  int Value() const { return _value; }
  void SetValue(int value, bool notify = true);
  // Writes the chosen option into the caption.
  void RefreshShownValue();
  bool IsExpanded() const { return static_cast<bool>(_list); }
  void Show();
  void Hide();

  unsigned PointerEvents() const override { return Selectable::PointerEvents() | Click; }
  void OnPointerClick(PointerEventData&) override { Toggle(); }
  void OnSubmit() override { Toggle(); }

 private:
  void Toggle() {
    if (!IsInteractable()) return;
    IsExpanded() ? Hide() : Show();
  }
  std::vector<std::string> _options;
  int _value = 0;
  Ref<UiText> _captionText;
  float _itemHeight = 64;
  float _fontSize = 30;
  Color _listColor{0.1f, 0.11f, 0.14f, 0.97f};
  Color _itemColor{0.16f, 0.17f, 0.21f, 1};
  Color _textColor = Color::White();
  Ref<GameObject> _list, _blocker;
};

}  // namespace engine
