#pragma once
// The driving actions with their keys and, beside them, their pad buttons.
// Clicking a key (or a pad button) waits for the next key press (or pad
// button) and gives it to that action (stored with the profile); Escape or
// the pad's Start cancels.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/input/Gamepads.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

namespace engine {
class Transform;
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class KeyBindingsPanel : public engine::Component {
 public:
  static constexpr float kRowWidth = 520, kCaptionWidth = 250, kBindWidth = 125;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDisable() override { StopListening(); }

  void Listen(BindCode code);
  void ListenPad(const std::string& action);
  // The key pressed while listening (the poll of Update; tests call it directly).
  void Assign(int key);
  // The pad button pressed while listening for a pad action.
  void AssignPad(engine::GamepadButton button);
  BindCode Listening() const { return _listening; }
  const std::string& ListeningPad() const { return _listeningPad; }
  void Refresh();

 private:
  struct Row {
    engine::Ref<engine::UiText> Key, Pad;
    std::string PadAction;
    engine::Subscription Click, PadClick;
  };
  // A caption, the key button (fixed when `code` is None) and the pad button or a gap.
  void AddRow(engine::Transform& list, BindCode code, const std::string& caption, const std::string& padAction);
  void StopListening();

  engine::Ref<engine::GameObject> _list;
  std::map<BindCode, Row> _rows;
  Row _camera;
  BindCode _listening = BindCode::None;
  std::string _listeningPad;
};

}  // namespace game
