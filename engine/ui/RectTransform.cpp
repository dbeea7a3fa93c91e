/*
 * Places UI rectangles from their parents' and redoes only what changed. A change marks its
 * rectangle dirty and flags the ancestors, which gives Refresh a trail from the root down to it.
 * Layout then places the rectangle, runs its layout controllers and lays out the children, in that
 * order, since each step reads the one before. Changes made while a pass is running stay flagged
 * and are gathered upwards as it unwinds.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiLayoutController.hpp"

namespace engine {

STREETLINE_COMPONENT(RectTransform);

void RectTransform::Visit(Archive& a) {
  a.Field("_anchorMin", _anchorMin);
  a.Field("_anchorMax", _anchorMax);
  a.Field("_pivot", _pivot);
  a.Field("_anchoredPosition", _anchoredPosition);
  a.Field("_sizeDelta", _sizeDelta);
  // Shorthand for templates: stretch over the parent with a margin (left, bottom, right, top).
  if (a.IsLoading() && a.Has("_stretch")) {
    glm::vec4 margin{0};
    a.Field("_stretch", margin);
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {-(margin.x + margin.z), -(margin.y + margin.w)};
    // Uses the pivot, so that must be read first. With left 10, right 30 and a pivot of 0.5, the
    // width delta is -40 and the position -10; in a parent 100 wide that gives a width of 60
    // starting at 10.
    _anchoredPosition = {margin.x - (margin.x + margin.z) * _pivot.x, margin.y - (margin.y + margin.w) * _pivot.y};
  }
  if (a.IsLoading()) MarkDirty();
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The distance between the anchors, recovered from the last placement. A width of 300 with a
  // delta of -20 means a span of 320, so asking for 200 sets the delta to -120.
  const float span = _rect.Size()[axis] - _sizeDelta[axis];
  glm::vec2 sizeDelta = _sizeDelta;
  sizeDelta[axis] = size - span;
  SetSizeDelta(sizeDelta);
}

void RectTransform::SetLocalPosition(glm::vec2 p) {
  if (p == _localPosition) return;
  // Moves the anchored position by the same amount, so the next placement arrives at p again
  // unless the parent or anchors change.
  _anchoredPosition += p - _localPosition;
  _localPosition = p;
  MarkDirty();
}

void RectTransform::Awake() {
  GetTransform().NotifyChanges();
  // Picks up controllers already on the object; one that also joins by itself is not added twice.
  for (const auto& component : GetGameObject()->Components())
    if (auto* controller = dynamic_cast<UiLayoutController*>(component.get())) AddLayoutController(*controller);
  MarkDirty();
}

void RectTransform::OnDestroy() {
  // Siblings move up only when a layout group arranges them; otherwise nothing else depends on
  // this rectangle.
  if (RectTransform* parent = ParentRect(); parent && !parent->_controllers.empty()) parent->MarkDirty();
}

void RectTransform::OnTransformChanged(TransformChange what) {
  switch (what) {
    case TransformChange::Children:
      // A child coming or going moves its siblings only in a layout group.
      if (!_controllers.empty()) MarkDirty();
      return;
    case TransformChange::Activity:
      // Hidden, it is not laid out (only a layout group minds); shown again, it is marked then.
      if (!GetGameObject()->ActiveSelf()) {
        if (RectTransform* parent = ParentRect(); parent && !parent->_controllers.empty()) parent->MarkDirty();
        return;
      }
      return MarkDirty();
    case TransformChange::Scale:
    case TransformChange::Parent: return MarkDirty();
  }
}

void RectTransform::AddLayoutController(UiLayoutController& controller) {
  if (std::find(_controllers.begin(), _controllers.end(), &controller) != _controllers.end()) return;
  _controllers.push_back(&controller);
  MarkDirty();
}

void RectTransform::RemoveLayoutController(UiLayoutController& controller) {
  if (std::erase(_controllers, &controller) > 0) MarkDirty();
}

void UiLayoutController::JoinLayout(Component& self) {
  if (auto* rect = self.GetComponent<RectTransform>()) rect->AddLayoutController(*this);
}

void UiLayoutController::LeaveLayout(Component& self) {
  if (auto* rect = self.GetComponent<RectTransform>()) rect->RemoveLayoutController(*this);
}

RectTransform* RectTransform::ParentRect() const {
  Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

// Keeps the rule Refresh relies on: above a dirty rectangle the ancestors are flagged, up to one
// whose pass is running. Without an owning object there is no parent to reach, so only the own
// flag is set.
void RectTransform::MarkDirty() {
  if (!GetGameObject()) {
    _dirty = true;
    return;
  }
  // While its own controllers run, the pass places it again right after them.
  if (!_arranging) _dirty = true;
  // A layout group places its children by their size and activity: it arranges again,
  // unless it is the one arranging them now.
  RectTransform* parent = ParentRect();
  // Recurses, so in nested groups the mark climbs to the outermost one that may have to arrange
  // again.
  if (parent && !parent->_controllers.empty() && !parent->_arranging) return parent->MarkDirty();
  FlagAncestors();
}

void RectTransform::FlagAncestors() {
  // Stops at a flagged ancestor (its own ancestors are flagged already) and at one whose
  // pass is running (it gathers its children's flags when they are done).
  for (RectTransform* at = ParentRect(); at && !at->_inLayout && !at->NeedsLayout(); at = at->ParentRect())
    at->_dirtyBelow = true;
}

void RectTransform::Place(const UiRect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale) {
  const glm::vec2 anchorLo = parentRect.Min() + parentRect.Size() * _anchorMin;
  const glm::vec2 anchorHi = parentRect.Min() + parentRect.Size() * _anchorMax;
  const glm::vec2 size = anchorHi - anchorLo + _sizeDelta;
  // Relative to the parent's pivot, while _rect is relative to this one's own. In a parent
  // spanning 0 to 200, stretched anchors, a pivot of 0.5 and a delta of -20 give a width of 180, a
  // position of 100 and a rectangle starting at -90.
  _localPosition = anchorLo + (anchorHi - anchorLo) * _pivot + _anchoredPosition;
  _rect = {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
  const glm::vec3& scale = GetTransform().LocalScale();
  // The own scale affects the contents and size but not the own position, which only the parent's
  // scale stretches.
  _worldOrigin = parentOrigin + _localPosition * parentScale;
  _worldScale = parentScale * glm::vec2(scale.x, scale.y);
  _worldRect = UiRect::FromMinMax(LocalToWorld(_rect.Min()), LocalToWorld(_rect.Max()));
}

// Runs the controllers; one that resized the rectangle has it placed again (a root keeps its place).
void RectTransform::Arrange(const RectTransform* parent) {
  _arranging = true;
  // Goes by index because a controller joining during the loop may reallocate the list and
  // invalidate iterators.
  for (std::size_t i = 0; i < _controllers.size(); ++i)
    if (_controllers[i]->ArrangeChildren(*this) && parent)
      Place(parent->_rect, parent->_worldOrigin, parent->_worldScale);
  _arranging = false;
}

int RectTransform::Layout(const RectTransform* parent) {
  if (!parent) return LayoutAsRoot(_rect.Size());
  // Cleared before the work, so that marks made during it survive for the caller to see.
  _dirty = _dirtyBelow = false;
  _inLayout = true;
  Place(parent->_rect, parent->_worldOrigin, parent->_worldScale);
  Arrange(parent);
  const int walked = 1 + LayoutChildren();
  _inLayout = false;
  return walked;
}

int RectTransform::LayoutAsRoot(glm::vec2 size) {
  _dirty = _dirtyBelow = false;
  _inLayout = true;
  // A root has no parent to anchor to: its own anchors, pivot and position are overwritten,
  // leaving its lower left corner at the origin.
  _anchorMin = _anchorMax = {0, 0};
  _pivot = {0, 0};
  _anchoredPosition = {0, 0};
  _sizeDelta = size;
  _localPosition = {0, 0};
  _rect = {0, 0, size.x, size.y};
  _worldOrigin = {0, 0};
  _worldScale = {1, 1};
  _worldRect = _rect;
  Arrange(nullptr);
  const int walked = 1 + LayoutChildren();
  _inLayout = false;
  return walked;
}

int RectTransform::RefreshAsRoot(glm::vec2 size) {
  // A new size affects everything below, so it takes a full layout; otherwise only flagged
  // branches are walked, and the result is 0 when there are none.
  if (_dirty || size != _rect.Size()) return LayoutAsRoot(size);
  return Refresh(nullptr);
}

void RectTransform::ForceLayout() {
  // Starts from the parent's last placement, without updating the parent first.
  Layout(ParentRect());
  if (NeedsLayout()) FlagAncestors();
}

int RectTransform::LayoutChildren() {
  int walked = 0;
  for (Transform* child : GetTransform().Children()) {
    GameObject* object = child->GetGameObject();
    // Hidden children keep their flags and are not counted; a child without a RectTransform is
    // skipped with everything under it.
    if (!object->ActiveSelf()) continue;
    if (auto* rect = object->GetComponent<RectTransform>()) {
      walked += rect->Layout(this);
      // The child's marks stopped climbing at this rectangle while its pass ran, so they are
      // passed on here.
      if (rect->NeedsLayout()) _dirtyBelow = true;
    }
  }
  return walked;
}

int RectTransform::Refresh(const RectTransform* parent) {
  // Descendants are placed from this rectangle, so a dirty one redoes its whole subtree.
  if (_dirty) return Layout(parent);
  if (!_dirtyBelow) return 0;
  // Cleared before the walk, because a child may set it again.
  _dirtyBelow = false;
  _inLayout = true;
  int walked = 1;
  for (Transform* child : GetTransform().Children()) {
    GameObject* object = child->GetGameObject();
    if (!object->ActiveSelf()) continue;
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect || !rect->NeedsLayout()) continue;
    walked += rect->Refresh(this);
    if (rect->NeedsLayout()) _dirtyBelow = true;
  }
  _inLayout = false;
  return walked;
}

}  // namespace engine
