/*
 * Archives the colour and raycast flag of drawn elements, and by default lets the pointer hit
 * their whole world rectangle; without a RectTransform nothing is hit.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

STREETLINE_COMPONENT(UiRectMask);

void Graphic::Visit(Archive& a) {
  // The state tint is not archived.
  a.Field("_color", _color);
  a.Field("_raycastTarget", _raycastTarget);
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(glm::vec2 canvasPoint) const {
  const RectTransform* rect = Rect();
  return rect && rect->WorldRect().Contains(canvasPoint);
}

void UiRectMask::Visit(Archive& a) { a.Field("_padding", _padding); }

}  // namespace engine
