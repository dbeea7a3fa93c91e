/*
 * Centres its rectangle in the parent and gives it the size that SizeFor derives from the parent's
 * size, the ratio and the mode. A new ratio only marks the rectangle dirty; the size follows when
 * ArrangeChildren runs.
 */
#include "engine/ui/UiRatioFitter.hpp"

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

STREETLINE_COMPONENT(UiRatioFitter);

void UiRatioFitter::Visit(Archive& a) {
  a.Field("_mode", _mode);
  a.Field("_aspectRatio", _aspectRatio);
}

void UiRatioFitter::SetAspectRatio(float ratio) {
  if (ratio == _aspectRatio) return;
  _aspectRatio = ratio;
  if (auto* rect = GetComponent<RectTransform>()) rect->MarkDirty();
}

glm::vec2 UiRatioFitter::SizeFor(glm::vec2 parent, float aspectRatio, Mode mode) {
  // Without a usable ratio or parent size the parent's size is returned, which also avoids
  // dividing by zero.
  if (aspectRatio <= 0 || parent.x <= 0 || parent.y <= 0) return parent;
  const bool wider = parent.x / parent.y > aspectRatio;
  // Fitting keeps the smaller of the two sizes, covering the larger.
  const bool byHeight = (mode == Mode::FitInParent) == wider;
  // A 2000 x 1000 parent and ratio 1.5 give 1500 x 1000 when fitting and about 2000 x 1333 when
  // covering.
  return byHeight ? glm::vec2(parent.y * aspectRatio, parent.y) : glm::vec2(parent.x, parent.x / aspectRatio);
}

bool UiRatioFitter::ArrangeChildren(RectTransform& self) {
  const RectTransform* parent = self.ParentRect();
  if (!parent) return false;
  const glm::vec2 size = SizeFor(parent->Rect().Size(), _aspectRatio, _mode);
  // Reporting no change here lets the layout pass settle.
  if (self.AnchorMin() == glm::vec2(0.5f) && self.AnchorMax() == glm::vec2(0.5f) && self.SizeDelta() == size) return false;
  self.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  self.SetAnchoredPosition({0, 0});
  self.SetSizeDelta(size);
  return true;
}

}  // namespace engine
