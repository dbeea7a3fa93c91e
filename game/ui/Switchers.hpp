/*
 * Splits switching into two layers. A switcher component remembers one on/off state and passes it
 * to its list of states; each state picks its on or off item and gives it to UpdateView, which a
 * concrete class ties to one view. Nothing is applied on loading, so a view keeps its own look
 * until the first SetupActivity.
 */
#pragma once
// Components that switch colours, sprites or localized texts between an "on"
// and an "off" value, for buttons with two states.
#include <string>
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class Graphic;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// One view with its two values. A new kind of state supplies UpdateView and a Visit that archives
// its view reference and then calls VisitItems.
template <class TItem>
class BaseSwitcherState {
 public:
  virtual ~BaseSwitcherState() = default;
  void SetupActivity(bool isActive) { UpdateView(isActive ? _enabledItem : _disabledItem); }
  virtual void UpdateView(const TItem& item) = 0;

 protected:
  void VisitItems(engine::Archive& a) {
    a.Field("_enabledItem", _enabledItem);
    a.Field("_disabledItem", _disabledItem);
  }
  TItem _enabledItem{}, _disabledItem{};
};

// The states are held by value as their concrete type, so the archive reaches TState's own Visit
// although the base state declares none.
template <class TState, class TItem>
class BaseSwitcher : public engine::Component {
 public:
  bool IsActive = false;
  void Visit(engine::Archive& a) override { a.Field("_states", _states); }
  void SetupActivity(bool isActive) {
    // Remembered so that the same state can be applied again later, as TextSwitcher does after a
    // language change.
    IsActive = isActive;
    for (TState& state : _states) state.SetupActivity(isActive);
  }
  // Edits made through this list show only after the next SetupActivity.
  std::vector<TState>& States() { return _states; }

 protected:
  std::vector<TState> _states;
};

class ColorSwitcherState : public BaseSwitcherState<engine::Color> {
 public:
  void Visit(engine::Archive& a);
  void UpdateView(const engine::Color& item) override;
  engine::Ref<engine::Graphic> _graphic;
};

class SpriteSwitcherState : public BaseSwitcherState<std::string> {
 public:
  void Visit(engine::Archive& a);
  void UpdateView(const std::string& item) override;
  engine::Ref<engine::UiImage> _image;
};

// Items are localization keys.
class TextSwitcherState : public BaseSwitcherState<std::string> {
 public:
  void Visit(engine::Archive& a);
  void UpdateView(const std::string& item) override;
  engine::Ref<engine::UiText> _label;
};

class ColorSwitcher : public BaseSwitcher<ColorSwitcherState, engine::Color> {};
class SpriteSwitcher : public BaseSwitcher<SpriteSwitcherState, std::string> {};

// Translates again whenever the language changes.
class TextSwitcher : public BaseSwitcher<TextSwitcherState, std::string> {
 public:
  void Start() override;
  void OnDestroy() override { _language.Reset(); }

 private:
  // Its handler captures this component, so it is released in OnDestroy.
  engine::Subscription _language;
};

}  // namespace game
