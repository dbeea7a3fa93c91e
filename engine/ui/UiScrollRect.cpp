/*
 * Moves a content rectangle behind a viewport by dragging, by wheel and by the speed left after a
 * drag. These paths all end in SetContentPosition, which clamps the position, lays the content out
 * and raises ValueChanged. While a drag lasts, LateUpdate measures the speed; after the drag it
 * uses that speed to carry the content on until it fades or meets an edge.
 */
#include "engine/ui/UiScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

STREETLINE_COMPONENT(UiScrollRect);

void UiScrollRect::Visit(Archive& a) {
  a.Field("_content", _content);
  a.Field("_viewport", _viewport);
  a.Field("_horizontal", _horizontal);
  a.Field("_vertical", _vertical);
  a.Field("_inertia", _inertia);
  a.Field("_decelerationRate", _decelerationRate);
  a.Field("_scrollSensitivity", _scrollSensitivity);
}

RectTransform* UiScrollRect::Content() const { return _content.Get(); }
RectTransform* UiScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

glm::vec2 UiScrollRect::Clamp(glm::vec2 position) const {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return position;
  // How far the content may move from where it sits at position zero.
  const UiRect view = viewport->Rect();
  const glm::vec2 base = content->LocalPosition() - content->AnchoredPosition();
  const UiRect rect = content->Rect();
  // At lo the right and top edges of content and view meet, at hi the left and bottom ones.
  // Content 300 tall, hung from the top of a view of 100, gets 0 to 200 for y.
  const glm::vec2 lo = {view.XMax() - (base.x + rect.XMax()), view.YMax() - (base.y + rect.YMax())};
  const glm::vec2 hi = {view.x - (base.x + rect.x), view.y - (base.y + rect.y)};
  glm::vec2 out = position;
  // Content smaller than the view keeps its start edge (left, top) aligned.
  out.x = _horizontal ? std::clamp(position.x, std::min(lo.x, hi.x), hi.x) : content->AnchoredPosition().x;
  // For content only 60 tall in that view hi.y is -40, below lo.y; raising it to 0 keeps the range
  // valid for std::clamp and pins the top edge. A locked axis keeps its current position.
  out.y = _vertical ? std::clamp(position.y, lo.y, std::max(lo.y, hi.y)) : content->AnchoredPosition().y;
  return out;
}

void UiScrollRect::SetContentPosition(glm::vec2 anchoredPosition) {
  RectTransform* content = Content();
  if (!content) return;
  const glm::vec2 clamped = Clamp(anchoredPosition);
  // Pushing against an edge ends here, without a new layout or event.
  if (clamped == content->AnchoredPosition()) return;
  content->SetAnchoredPosition(clamped);
  content->ForceLayout();
  ValueChanged.Raise(clamped);
}

glm::vec2 UiScrollRect::NormalizedPosition() const {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (!content || !viewport) return {0, 0};
  // The distance the content can travel. With 200 to spare, y = 50 gives 0.75, where 1 is the top;
  // without spare room the result is the start edge, 0 for x and 1 for y.
  const glm::vec2 spare = glm::max(content->Rect().Size() - viewport->Rect().Size(), glm::vec2(0));
  const glm::vec2 p = content->AnchoredPosition();
  return {spare.x > 0 ? std::clamp(-p.x / spare.x, 0.0f, 1.0f) : 0.0f,
          spare.y > 0 ? std::clamp(1 - p.y / spare.y, 0.0f, 1.0f) : 1.0f};
}

void UiScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!Content()) return;
  _dragging = true;
  _velocity = {0, 0};
  _dragStartContent = Content()->AnchoredPosition();
  _dragStartPointer = data.PressCanvasPosition();  // the content keeps under the finger from where it went down
  _lastPosition = _dragStartContent;
}

void UiScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || !Content()) return;
  const glm::vec2 scale = Content()->WorldScale();
  // Computed from the start of the drag and not added up, so movement lost to clamping causes no
  // drift when the pointer comes back.
  SetContentPosition(_dragStartContent + (data.CanvasPosition() - _dragStartPointer) / scale);
}

// The velocity stays, for LateUpdate to continue with.
void UiScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void UiScrollRect::OnScroll(PointerEventData& data) {
  if (!Content()) return;
  StopMovement();
  glm::vec2 delta = data.scrollDelta;
  if (!_vertical && _horizontal && delta.x == 0) delta.x = delta.y;  // a plain wheel scrolls sideways lists
  SetContentPosition(Content()->AnchoredPosition() - delta * _scrollSensitivity);
}

void UiScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  if (_dragging) {
    // The release speed is what the last frames of the drag moved.
    const glm::vec2 moved = (content->AnchoredPosition() - _lastPosition) / dt;
    // Blends towards the newest speed: at dt = 0.02 a fifth of the difference is taken, so a
    // steady 500 gives 100, then 180. Frames of 0.1 s or longer take it whole.
    _velocity = _velocity + (moved - _velocity) * std::min(1.0f, dt * 10);
    _lastPosition = content->AnchoredPosition();
    return;
  }
  if (!_inertia || (_velocity.x == 0 && _velocity.y == 0)) return;
  // The rate is the share of speed left after one second, whatever the frame rate: at 0.25, two
  // steps of half a second each halve it.
  _velocity *= std::pow(_decelerationRate, dt);
  // The decay alone would only approach zero.
  if (std::abs(_velocity.x) < 1 && std::abs(_velocity.y) < 1) _velocity = {0, 0};
  const glm::vec2 before = content->AnchoredPosition();
  SetContentPosition(before + _velocity * dt);
  const glm::vec2 after = content->AnchoredPosition();
  // An axis stopped by the clamp loses its speed while the other may glide on.
  if (after.x == before.x) _velocity.x = 0;
  if (after.y == before.y) _velocity.y = 0;
}

}  // namespace engine
