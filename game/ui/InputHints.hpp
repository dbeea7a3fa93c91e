#pragma once
// Keyboard stand-ins for on-screen buttons on desktops: a key that presses a
// button, and a label that names the key.
#include "engine/core/GameObject.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

namespace game {

class ButtonController;
class FormattedLabel;

class ButtonEmulator : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Update() override;

 private:
  engine::Ref<ButtonController> _button;
  BindCode _bind = BindCode::None;
};

// Fills its label's format with the key's name, e.g. "Pause [{0}]" -> "Pause [Esc]".
class HintLabel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;

 private:
  BindCode _bind = BindCode::None;
  engine::Ref<FormattedLabel> _formattedLabel;
};

}  // namespace game
