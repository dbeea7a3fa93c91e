/*
 * Keeps the UI system's canvas list in step with which canvases are enabled, and turns a screen
 * size into one scale factor.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

STREETLINE_COMPONENT(Canvas);
STREETLINE_COMPONENT(CanvasScaler);
STREETLINE_COMPONENT(UiCanvasGroup);

void Canvas::Visit(Archive& a) { a.Field("_sortOrder", _sortOrder); }

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(*this); }

// Climbs the whole parent chain; the enabled flag of a canvas above is not tested.
bool Canvas::IsRootCanvas() const {
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject()->GetComponent<Canvas>()) return false;
  return true;
}

void CanvasScaler::Visit(Archive& a) {
  glm::vec2 reference{_referenceWidth, _referenceHeight};
  a.Field("_referenceResolution", reference);
  _referenceWidth = reference.x;
  _referenceHeight = reference.y;
  a.Field("_match", _match);
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
  // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
  if (screenWidth <= 0 || screenHeight <= 0 || _referenceWidth <= 0 || _referenceHeight <= 0) return 1;
  const float match = std::clamp(_match, 0.0f, 1.0f);
  const float logWidth = std::log2(screenWidth / _referenceWidth);
  const float logHeight = std::log2(screenHeight / _referenceHeight);
  // On a log scale double and half cancel out: 3840 by 540 against 1920 by 1080 gives logs 1 and
  // -1, so a match of 0.5 yields 1, where averaging the ratios would yield 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void UiCanvasGroup::Visit(Archive& a) {
  a.Field("_alpha", _alpha);
  a.Field("_blocksRaycasts", _blocksRaycasts);
}

}  // namespace engine
