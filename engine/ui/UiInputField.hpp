#pragma once
// A one-line text box: selecting it takes typed text, Backspace deletes,
// Enter ends the edit. The placeholder shows while it is empty.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/ui/Selectable.hpp"

namespace engine {

class UiText;

class UiInputField : public Selectable {
 public:
  void Visit(Archive& a) override;
  void Start() override;
  void Update() override;

  Event<const std::string&> ValueChanged;
  Event<const std::string&> EndEdit;
  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  bool IsFocused() const { return _focused; }

  void OnSelect() override;
  void OnDeselect() override;
  bool OnKey(UiKey key) override;
  void OnTextInput(const std::string& text) override;

 private:
  void Show();
  std::string _text;
  int _characterLimit = 0;  // code points; 0 without a limit
  Ref<UiText> _textComponent;
  Ref<GameObject> _placeholder;
  bool _focused = false;
  double _caretStart = 0;
};

}  // namespace engine
