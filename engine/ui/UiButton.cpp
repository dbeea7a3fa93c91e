/*
 * Loads and starts the toggle, and keeps its checkmark in step with its value.
 */
#include "engine/ui/UiButton.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"

namespace engine {

STREETLINE_COMPONENT(UiButton);
STREETLINE_COMPONENT(UiToggle);

void UiToggle::Visit(Archive& a) {
  Selectable::Visit(a);
  a.Field("_isOn", _isOn);
  a.Field("_checkmark", _checkmark);
}

void UiToggle::Start() {
  Selectable::Start();
  // Visit fills in the value without touching the checkmark, so it is brought in line here.
  Show();
}

void UiToggle::SetIsOn(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  // Shown before raising, so listeners find the checkmark already updated.
  Show();
  if (notify) ValueChanged.Raise(_isOn);
}

void UiToggle::Show() {
  if (GameObject* mark = _checkmark.Get()) mark->SetActive(_isOn);
}

}  // namespace engine
