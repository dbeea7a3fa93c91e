#pragma once
// The keyboard actions and their keys. Clicking a key waits for the next key
// press and gives it to that action (stored with the profile); Escape cancels.
#include <map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/vehicle/input/InputBindHelper.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class KeyBindingsPanel : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDisable() override { _listening = BindCode::None; }

  void Listen(BindCode code);
  // The key pressed while listening (the poll of Update; tests call it directly).
  void Assign(int key);
  BindCode Listening() const { return _listening; }
  void Refresh();

 private:
  struct Row {
    engine::Ref<engine::UiText> Key;
    engine::Subscription Click;
  };
  engine::Ref<engine::GameObject> _list;
  std::map<BindCode, Row> _rows;
  BindCode _listening = BindCode::None;
};

}  // namespace game
