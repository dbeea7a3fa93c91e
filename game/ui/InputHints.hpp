#pragma once
// Keyboard stand-ins for on-screen buttons on desktops: a key that presses a
// button, and a label that names the key.
#include "engine/core/GameObject.hpp"
#include "engine/core/EnumNames.hpp"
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

STREETLINE_ENUM_NAMES(game::BindCode, {game::BindCode::None, "None"}, {game::BindCode::Acceleration, "Acceleration"},
                      {game::BindCode::Brake, "Brake"}, {game::BindCode::Right, "Right"}, {game::BindCode::Left, "Left"},
                      {game::BindCode::HandBrake, "HandBrake"}, {game::BindCode::Nitro, "Nitro"},
                      {game::BindCode::Pause, "Pause"}, {game::BindCode::Reset, "Reset"}, {game::BindCode::Repair, "Repair"},
                      {game::BindCode::Map, "Map"}, {game::BindCode::Wheel, "Wheel"}, {game::BindCode::Sound, "Sound"},
                      {game::BindCode::Abs, "Abs"}, {game::BindCode::Esp, "Esp"});
