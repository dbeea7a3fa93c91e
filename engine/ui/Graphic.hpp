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
  Color Tinted(float alpha) const { return {_color.r, _color.g, _color.b, _color.a * alpha}; }

 private:
  Color _color = Color::White();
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
