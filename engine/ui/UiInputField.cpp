/*
 * Runs the text box: keys and typed text become a new string that goes through SetText, which
 * filters it, stores it, redraws and raises ValueChanged. Selection switches the focus, and only a
 * focused box takes typed text or blinks its caret. Show derives the label and the placeholder
 * from the text and the focus, so it follows each change of either.
 */
#include "engine/ui/UiInputField.hpp"

#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiText.hpp"
#include "engine/core/Utf8.hpp"

namespace engine {

STREETLINE_COMPONENT(UiInputField);

void UiInputField::Visit(Archive& a) {
  Selectable::Visit(a);
  a.Field("_text", _text);
  a.Field("_characterLimit", _characterLimit);
  a.Field("_textComponent", _textComponent);
  a.Field("_placeholder", _placeholder);
}

void UiInputField::Start() {
  Selectable::Start();
  Show();
}

void UiInputField::Update() {
  Selectable::Update();
  if (_focused) Show();  // the caret blinks
}

void UiInputField::SetText(std::string text) {
  std::string limited;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size() && (_characterLimit <= 0 || count < static_cast<std::size_t>(_characterLimit)); ++count) {
    const char32_t cp = utf8::Next(text, pos);
    if (cp != U'\n' && cp != U'\r') utf8::Append(limited, cp);
  }
  // Compares the filtered text, so typing past the limit raises no event, and a handler that sets
  // the same text again ends here.
  if (limited == _text) return;
  _text = std::move(limited);
  Show();
  ValueChanged.Raise(_text);
}

void UiInputField::OnSelect() {
  _focused = true;
  // Restarts the blink, so the caret is visible at once.
  _caretStart = Time::UnscaledNow();
  UiSystem::Get().SetTextFocus(true);
  Show();
}

void UiInputField::OnDeselect() {
  // Keeps EndEdit from being raised without an edit.
  if (!_focused) return;
  _focused = false;
  UiSystem::Get().SetTextFocus(false);
  Show();
  EndEdit.Raise(_text);
}

bool UiInputField::OnKey(UiKey key) {
  if (!_focused) return Selectable::OnKey(key);
  switch (key) {
    case UiKey::Backspace: {
      // Works on a copy, because SetText would see no change if _text itself were shortened first.
      std::string shorter = _text;
      utf8::PopBack(shorter);
      SetText(std::move(shorter));
      return true;
    }
    case UiKey::Submit:
    case UiKey::Cancel:
      UiSystem::Get().Select(nullptr);
      return key == UiKey::Submit;  // Cancel also reaches the windows (back key)
    default: return true;  // arrows stay in the box while typing
  }
}

void UiInputField::OnTextInput(const std::string& text) {
  if (_focused && IsInteractable()) SetText(_text + text);
}

void UiInputField::Show() {
  if (GameObject* placeholder = _placeholder.Get()) placeholder->SetActive(_text.empty() && !_focused);
  UiText* label = _textComponent.Get();
  if (!label) return;
  // Visible for the first half of each second: 1.3 s after focus the remainder is 0.3 and it
  // shows, at 1.7 s it is 0.7 and it hides.
  const bool caret = _focused && std::fmod(Time::UnscaledNow() - _caretStart, 1.0) < 0.5;
  // The caret exists only in the label, never in _text.
  label->SetText(_text + (caret ? "|" : ""));
}

}  // namespace engine
