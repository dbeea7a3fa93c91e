#pragma once
// The looks of a ButtonController in its three states.
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Graphic;
class GameObject;
}  // namespace engine

namespace game {

class ButtonHandler : public engine::Component {
 public:
  virtual void OnDefault() = 0;
  virtual void OnPressed() = 0;
  virtual void OnDisabled() = 0;
};

// Animates a graphic's colour to the state's colour, in real time.
class ColorHandler : public ButtonHandler {
 public:
  void Visit(engine::Archive& a) override;
  void OnDefault() override { AnimateTo(_normalColor); }
  void OnPressed() override { AnimateTo(_pressedColor); }
  void OnDisabled() override { AnimateTo(_disabledColor); }

 private:
  void AnimateTo(const engine::Color& color);
  engine::Ref<engine::Graphic> _target;
  engine::Color _normalColor = engine::Color::White();
  engine::Color _pressedColor = engine::Color::White();
  engine::Color _disabledColor = engine::Color::White();
  float _duration = 0.1f;
  engine::RoutineHandle _tweener;
};

// Animates an object's scale to the state's scale, in real time.
class ScaleHandler : public ButtonHandler {
 public:
  void Visit(engine::Archive& a) override;
  void OnDefault() override { AnimateTo(_normalScale); }
  void OnPressed() override { AnimateTo(_pressedScale); }
  void OnDisabled() override { AnimateTo(_disabledScale); }

 private:
  void AnimateTo(const glm::vec3& scale);
  engine::Ref<engine::GameObject> _target;
  glm::vec3 _normalScale{1}, _pressedScale{1}, _disabledScale{1};
  float _duration = 0.1f;
  engine::RoutineHandle _tweener;
};

// Logs each state change (for finding stuck buttons).
class DebugHandler : public ButtonHandler {
 public:
  void OnDefault() override;
  void OnPressed() override;
  void OnDisabled() override;
};

}  // namespace game
