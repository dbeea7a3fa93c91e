#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (0..1 of
// the parent), a pivot (0..1 of itself), the pivot's offset from the anchors and
// the size beyond the anchors' span. The object's Transform scale scales the
// element and its children about the pivot. Layout runs once per frame from
// each root canvas down (UiSystem), or on demand with ForceLayout.
//
// A rectangle keeps its last result until something it depends on changes: its
// fields, its scale, parent or activity, or (for one with layout controllers) its
// children. It then marks itself dirty and its ancestors as having something dirty
// below; the frame's pass walks only those paths, so a still tree costs nothing.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class UiLayoutController;

class RectTransform : public Component {
 public:
  void Visit(Archive& a) override;

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 Pivot() const { return _pivot; }
  glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(glm::vec2 v) { Assign(_anchorMin, v); }
  void SetAnchorMax(glm::vec2 v) { Assign(_anchorMax, v); }
  void SetAnchors(glm::vec2 min, glm::vec2 max) { Assign(_anchorMin, min), Assign(_anchorMax, max); }
  void SetPivot(glm::vec2 v) { Assign(_pivot, v); }
  void SetAnchoredPosition(glm::vec2 v) { Assign(_anchoredPosition, v); }
  void SetSizeDelta(glm::vec2 v) { Assign(_sizeDelta, v); }
  // Stretches over the whole parent.
  void Stretch();

  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The parent-space rectangle of the last layout, relative to the pivot.
  const UiRect& Rect() const { return _rect; }
  // The pivot's position in the parent's space relative to the parent's pivot.
  glm::vec2 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(glm::vec2 p);

  // In canvas units, scale included.
  const UiRect& WorldRect() const { return _worldRect; }
  glm::vec2 WorldScale() const { return _worldScale; }
  // Canvas point <-> this element's local space (relative to its pivot).
  glm::vec2 WorldToLocal(glm::vec2 p) const { return (p - _worldOrigin) / _worldScale; }
  glm::vec2 LocalToWorld(glm::vec2 p) const { return _worldOrigin + p * _worldScale; }

  // Computes this element from its parent's result, then its children; returns
  // the rectangles laid out.
  int Layout(const RectTransform* parent);
  // Takes in the layout controllers attached before it, and starts hearing of
  // changes to its transform.
  void Awake() override;
  void OnDestroy() override;
  void OnTransformChanged(TransformChange what) override;
  void AddLayoutController(UiLayoutController& controller);
  void RemoveLayoutController(UiLayoutController& controller);

  // The root of a canvas: covers `size` at the origin.
  int LayoutAsRoot(glm::vec2 size);
  // The frame's pass from a root: lays out only what changed since the last one
  // (everything when `size` changed). Returns the rectangles it walked.
  int RefreshAsRoot(glm::vec2 size);
  // Lays out this subtree again from the parent's last result.
  void ForceLayout();

  // Something this rectangle's layout depends on changed (its own layout
  // controllers call this when their settings change).
  void MarkDirty();
  // Whether the next pass lays out this rectangle or something below it.
  bool NeedsLayout() const { return _dirty || _dirtyBelow; }

  RectTransform* ParentRect() const;

 private:
  template <class T>
  void Assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }
  void Place(const UiRect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale);
  void Arrange(const RectTransform* parent);
  // Lays out every active child and learns whether any asks for another pass.
  int LayoutChildren();
  // Lays out what is dirty at or below this rectangle; returns the rectangles walked.
  int Refresh(const RectTransform* parent);
  void FlagAncestors();

  // Called in their order before the children are placed.
  std::vector<UiLayoutController*> _controllers;
  glm::vec2 _anchorMin{0.5f, 0.5f};
  glm::vec2 _anchorMax{0.5f, 0.5f};
  glm::vec2 _pivot{0.5f, 0.5f};
  glm::vec2 _anchoredPosition{0, 0};
  glm::vec2 _sizeDelta{100, 100};

  UiRect _rect;
  glm::vec2 _localPosition{0, 0};
  glm::vec2 _worldOrigin{0, 0};
  glm::vec2 _worldScale{1, 1};
  UiRect _worldRect;

  bool _dirty = true;        // lay this one out, and all below it
  bool _dirtyBelow = false;  // something below is dirty
  bool _inLayout = false;    // its pass is running: it collects its children's flags itself
  bool _arranging = false;   // its controllers are running: their changes to it are placed at once
};

}  // namespace engine
