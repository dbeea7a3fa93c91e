#pragma once
// A value picker: left and right arrows step through a list of items,
// wrapping round when looped, else stopping with the arrow switched off.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiButton.hpp"

namespace engine {
class UiText;
}

namespace game {

class BaseSwitcherItem {
 public:
  virtual ~BaseSwitcherItem() = default;
};

class TextSwitcherItem : public BaseSwitcherItem {
 public:
  std::string Key;  // localization key
  void Visit(engine::Archive& a) { a.Field("Key", Key); }
};

template <class TItem>
class OptionBaseSwitcher : public engine::Component {
 public:
  void Visit(engine::Archive& a) override {
    a.Field("_items", _items);
    a.Field("_leftButton", _leftButton);
    a.Field("_rightButton", _rightButton);
    a.Field("_looped", _looped);
  }
  void Start() override {
    if (auto* left = _leftButton.Get()) _left = left->Clicked.Subscribe([this] { SetIndex(_index - 1); });
    if (auto* right = _rightButton.Get()) _right = right->Clicked.Subscribe([this] { SetIndex(_index + 1); });
    AddListeners();
  }
  void OnDestroy() override {
    _left.Reset();
    _right.Reset();
    RemoveListeners();
  }

  // Without `items` the template's own stay.
  void Init(int index, const std::vector<TItem>* items = nullptr) {
    if (items) _items = *items;
    _maxIndex = static_cast<int>(_items.size()) - 1;
    _minIndex = 0;
    SetIndex(index);
  }
  int Index() const { return _index; }
  void SetIndex(int value) {
    if (_looped) {
      if (value < _minIndex) value = _maxIndex;
      else if (value > _maxIndex) value = _minIndex;
    } else {
      value = std::clamp(value, _minIndex, std::max(_minIndex, _maxIndex));
      if (auto* left = _leftButton.Get()) left->SetInteractable(value > _minIndex);
      if (auto* right = _rightButton.Get()) right->SetInteractable(value < _maxIndex);
    }
    _index = value;
    UpdateView();
  }
  // The item at the index; null while there are none.
  const TItem* Item() const { return _index >= 0 && _index < static_cast<int>(_items.size()) ? &_items[_index] : nullptr; }

 protected:
  virtual void AddListeners() {}
  virtual void RemoveListeners() {}
  virtual void UpdateView() = 0;

  std::vector<TItem> _items;
  engine::Ref<engine::UiButton> _leftButton, _rightButton;
  bool _looped = false;
  int _maxIndex = -1, _minIndex = 0, _index = 0;

 private:
  engine::Subscription _left, _right;
};

// Shows the localized text of the item's key, again on each language change.
class OptionTextSwitcher : public OptionBaseSwitcher<TextSwitcherItem> {
 public:
  void Visit(engine::Archive& a) override;

 protected:
  void AddListeners() override;
  void RemoveListeners() override { _language.Reset(); }
  void UpdateView() override;

 private:
  engine::Ref<engine::UiText> _valueText;
  engine::Subscription _language;
};

}  // namespace game
