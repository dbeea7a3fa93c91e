#pragma once
// A row that steps through a few named choices with a left and a right button;
// the choices are localization keys, the value is the index.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class OptionsSwitcher : public engine::Component {
 public:
  engine::Event<int> Changed;

  void Visit(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override { _language.Reset(); }
  int Index() const { return _index; }
  // Kept within the choices; shows the choice without raising Changed.
  void SetIndex(int index);
  void Step(int direction);
  int Count() const { return static_cast<int>(_keys.size()); }

 private:
  void Show();
  std::vector<std::string> _keys;
  engine::Ref<engine::UiButton> _leftButton, _rightButton;
  engine::Ref<engine::UiText> _valueLabel;
  int _index = 0;
  engine::Subscription _left, _right, _language;
};

}  // namespace game
