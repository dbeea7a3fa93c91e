/*
 * Steps an index through a list of localization keys and shows the text of the current one. Button
 * clicks go through Step, which raises Changed, while SetIndex sets the index silently, for
 * loading a stored value.
 */
#include "game/screens/options/OptionsSwitcher.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"

namespace game {

STREETLINE_COMPONENT(OptionsSwitcher);

void OptionsSwitcher::Visit(engine::Archive& a) {
  a.Field("_keys", _keys);
  a.Field("_leftButton", _leftButton);
  a.Field("_rightButton", _rightButton);
  a.Field("_valueLabel", _valueLabel);
}

void OptionsSwitcher::Awake() {
  if (engine::UiButton* b = _leftButton.Get()) _left = b->Clicked.Subscribe([this] { Step(-1); });
  if (engine::UiButton* b = _rightButton.Get()) _right = b->Clicked.Subscribe([this] { Step(1); });
  // The label holds translated text, so it is looked up again when the language changes.
  _language = LocalizationController::Language().Changed.Subscribe([this](const std::string&) { Show(); });
  Show();
}

void OptionsSwitcher::SetIndex(int index) {
  _index = _keys.empty() ? 0 : std::clamp(index, 0, Count() - 1);
  Show();
}

void OptionsSwitcher::Step(int direction) {
  if (_keys.empty()) return;
  // Wraps at both ends; adding Count keeps the left operand from going negative. With three
  // choices, a step of -1 from 0 gives (0 - 1 + 3) % 3 = 2.
  _index = (_index + direction + Count()) % Count();
  Show();
  Changed.Raise(_index);
}

void OptionsSwitcher::Show() {
  engine::UiText* label = _valueLabel.Get();
  if (label && !_keys.empty()) label->SetText(LocalizationController::Get(_keys[static_cast<std::size_t>(_index)]));
}

}  // namespace game
