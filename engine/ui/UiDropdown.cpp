/*
 * Keeps a list of options with one chosen index, and builds its popup from plain UI objects
 * whenever it is opened. Show creates a full-screen catcher and a list under the outermost canvas,
 * and their buttons call back into the dropdown through a Ref. A pick closes the popup, then goes
 * through SetValue, which updates the caption and raises ValueChanged. The Refs to list and
 * catcher are the only record of the open state, so Hide clears both.
 */
#include "engine/ui/UiDropdown.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiText.hpp"

namespace engine {

STREETLINE_COMPONENT(UiDropdown);

void UiDropdown::Visit(Archive& a) {
  Selectable::Visit(a);
  a.Field("_options", _options);
  a.Field("_value", _value);
  a.Field("_captionText", _captionText);
  a.Field("_itemHeight", _itemHeight);
  a.Field("_fontSize", _fontSize);
  a.Field("_listColor", _listColor);
  a.Field("_itemColor", _itemColor);
  a.Field("_textColor", _textColor);
}

void UiDropdown::Start() {
  Selectable::Start();
  RefreshShownValue();
}

void UiDropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void UiDropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // The choice is kept within the new options without raising ValueChanged: with index 2 chosen,
  // shrinking to two options gives 1, and an empty list gives 0.
  _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  RefreshShownValue();
}

void UiDropdown::SetOptionText(std::size_t index, std::string text) {
  // An index past the end is ignored, and the caption keeps its old text until RefreshShownValue
  // runs.
  if (index < _options.size()) _options[index] = std::move(text);
}

void UiDropdown::SetValue(int value, bool notify) {
  // With no options the upper bound below would be -1, which std::clamp does not allow.
  if (_options.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
  const bool changed = value != _value;
  _value = value;
  RefreshShownValue();
  // The value is stored before the event, so listeners that call Value() see the new one. Choosing
  // the current option again raises nothing.
  if (changed && notify) ValueChanged.Raise(_value);
}

void UiDropdown::RefreshShownValue() {
  if (UiText* caption = _captionText.Get())
    caption->SetText(_value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)] : "");
}

void UiDropdown::Show() {
  Hide();
  Canvas* root = nullptr;
  // The walk goes on to the top of the hierarchy, so the last canvas found, the outermost, wins
  // over nested ones.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject()->GetComponent<Canvas>()) root = canvas;
  auto* self = GetComponent<RectTransform>();
  if (!root || !self) return;
  Transform& top = root->GetTransform();
  // A clear full-screen catcher closes the list when the player taps beside it.
  GameObject* blocker = UiFactory::CreateElement("DropdownBlocker", top);
  UiFactory::Rect(*blocker).Stretch();
  UiFactory::AddImage(*blocker, "White", Color::Clear());
  Ref<UiDropdown> me = this;
  blocker->AddComponent<UiButton>()->Clicked.Add([me] {
    if (UiDropdown* d = me.Get()) d->Hide();
  });
  const UiRect anchor = self->WorldRect();
  // The extra 16 units are 8 above and 8 below the rows; three options of height 64 give 208.
  const float height = _itemHeight * static_cast<float>(_options.size()) + 16;
  GameObject* list = UiFactory::CreateElement("DropdownList", top, {anchor.width, height});
  RectTransform& listRect = UiFactory::Rect(*list);
  listRect.SetAnchors({0, 0}, {0, 0});
  listRect.SetPivot({0, 1});
  // With the pivot at the top left, this position is the list's upper left corner, 6 units below
  // the dropdown's lower edge.
  listRect.SetAnchoredPosition({anchor.x, anchor.y - 6});
  UiFactory::AddImage(*list, "RoundedSmall", _listColor);
  for (std::size_t i = 0; i < _options.size(); ++i) {
    GameObject* item = UiFactory::CreateElement("Item_" + std::to_string(i), list->GetTransform(),
                                                {anchor.width - 16, _itemHeight - 6});
    RectTransform& r = UiFactory::Rect(*item);
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetPivot({0.5f, 1});
    r.SetAnchoredPosition({0, -8 - _itemHeight * static_cast<float>(i)});
    UiFactory::AddImage(*item, "RoundedSmall", static_cast<int>(i) == _value ? _itemColor : Color::Clear());
    const int index = static_cast<int>(i);
    item->AddComponent<UiButton>()->Clicked.Add([me, index] {
      if (UiDropdown* d = me.Get()) {
        // Closing comes first, so the popup is already gone when ValueChanged listeners run and
        // one of them may open it again.
        d->Hide();
        d->SetValue(index);
      }
    });
    GameObject* label = UiFactory::CreateElement("Label", item->GetTransform());
    UiFactory::Rect(*label).Stretch();
    UiFactory::AddText(*label, _options[i], _fontSize, _textColor);
  }
  _blocker = blocker;
  _list = list;
}

void UiDropdown::Hide() {
  if (GameObject* list = _list.Get()) Destroy(list);
  if (GameObject* blocker = _blocker.Get()) Destroy(blocker);
  _list.Reset();
  _blocker.Reset();
}

}  // namespace engine
