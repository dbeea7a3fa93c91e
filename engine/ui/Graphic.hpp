#pragma once
// Anything the UI draws inside its rectangle. A raycast target also catches
// pointer input: the topmost one under the pointer receives it.
#include <glm/vec4.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  void Visit(Archive& a) override;

  const Color& GetColor() const { return _color; }
  virtual void SetColor(const Color& color) { _color = color; }
  // The tint of a widget's state (pressed, disabled...), kept apart from the colour so that
  // whoever sets the colour is never overwritten by the widget's easing.
  const Color& StateTint() const { return _stateTint; }
  void SetStateTint(const Color& tint) { _stateTint = tint; }
  // What is drawn: the colour times the state tint.
  Color DrawnColor() const {
    return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b, _color.a * _stateTint.a};
  }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  RectTransform* Rect() const;
  // Adds this graphic's triangles; `alpha` multiplies the colour (canvas groups).
  virtual void Populate(UiDrawList& list, float alpha) = 0;
  // Canvas point inside the part that catches the pointer.
  virtual bool HitTest(glm::vec2 canvasPoint) const;

 protected:
  Color Tinted(float alpha) const {
    Color c = DrawnColor();
    c.a *= alpha;
    return c;
  }

 private:
  Color _color = Color::White();
  Color _stateTint = Color::White();
  bool _raycastTarget = true;
};

// Clips its children to its own rectangle, for drawing and for input.
class UiRectMask : public Component {
 public:
  void Visit(Archive& a) override;
  glm::vec4 Padding() const { return _padding; }

 private:
  glm::vec4 _padding{0};  // left, bottom, right, top, shrinking the clip
};

}  // namespace engine
