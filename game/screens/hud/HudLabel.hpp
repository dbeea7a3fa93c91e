#pragma once
// A text on a dark plate, placed on the HUD by anchor: the building block of
// the race panel, the countdown and the notices.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Transform;
class UiText;
}  // namespace engine

namespace game {

class HudLabel {
 public:
  HudLabel() = default;
  // `anchor` (0..1 of the parent) is where the plate's centre sits, `offset` pixels from it.
  HudLabel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
           float fontSize, bool plate = true);

  void SetText(const std::string& text);
  // The plate takes the text's size plus `padding`, no smaller than `minimum`.
  void FitToText(glm::vec2 padding, glm::vec2 minimum);
  void SetColor(const engine::Color& color);
  void SetVisible(bool visible);
  void SetScale(float scale);
  bool Visible() const;
  std::string Text() const;
  engine::GameObject* Object() const { return _object.Get(); }
  void SetScreenPosition(glm::vec2 pixels);

 private:
  engine::Ref<engine::GameObject> _object;
  engine::Ref<engine::UiText> _text;
};

}  // namespace game
