#pragma once
// Scrolls a content rectangle inside a viewport by dragging (with inertia that
// decays in real time), by the mouse wheel, or from code. The content stays
// within the viewport's bounds.
#include <glm/vec2.hpp>

#include "engine/core/Event.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class RectTransform;

class UiScrollRect : public Component, public UiPointerHandler {
 public:
  void Visit(Archive& a) override;
  void LateUpdate() override;

  // The content's anchored position after each change.
  Event<glm::vec2> ValueChanged;

  RectTransform* Content() const;
  RectTransform* Viewport() const;
  glm::vec2 Velocity() const { return _velocity; }
  void StopMovement() { _velocity = {0, 0}; }
  // Sets the content's anchored position (clamped) and raises ValueChanged.
  void SetContentPosition(glm::vec2 anchoredPosition);
  // 0..1 along each scrolling axis (x: 0 left; y: 1 top).
  glm::vec2 NormalizedPosition() const;

  unsigned PointerEvents() const override { return BeginDrag | Drag | EndDrag | Scroll | Down; }
  void OnPointerDown(PointerEventData&) override { StopMovement(); }
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

 private:
  glm::vec2 Clamp(glm::vec2 position) const;
  Ref<RectTransform> _content, _viewport;
  bool _horizontal = false, _vertical = true;
  bool _inertia = true;
  float _decelerationRate = 0.135f;  // velocity left after one second
  float _scrollSensitivity = 60;
  bool _dragging = false;
  glm::vec2 _dragStartContent{0, 0}, _dragStartPointer{0, 0}, _velocity{0, 0}, _lastPosition{0, 0};
};

}  // namespace engine
