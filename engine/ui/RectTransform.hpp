#pragma once
// The rectangle of a UI element inside its parent's rectangle: anchors (0..1 of
// the parent), a pivot (0..1 of itself), the pivot's offset from the anchors and
// the size beyond the anchors' span. The object's Transform scale scales the
// element and its children about the pivot. Layout runs once per frame from
// each root canvas down (UiSystem), or on demand with ForceLayout.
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
  void SetAnchorMin(glm::vec2 v) { _anchorMin = v; }
  void SetAnchorMax(glm::vec2 v) { _anchorMax = v; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) { _anchorMin = min, _anchorMax = max; }
  void SetPivot(glm::vec2 v) { _pivot = v; }
  void SetAnchoredPosition(glm::vec2 v) { _anchoredPosition = v; }
  void SetSizeDelta(glm::vec2 v) { _sizeDelta = v; }
  // Stretches over the whole parent.
  void Stretch();

  // Sets the size along one axis (0 x, 1 y) whatever the anchors are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The parent-space rectangle of the last layout, relative to the pivot.
  const UiRect& Rect() const { return _rect; }
  // The pivot's position in the parent's space relative to the parent's pivot.
  glm::vec2 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(glm::vec2 p) { _anchoredPosition += p - _localPosition, _localPosition = p; }

  // In canvas units, scale included.
  const UiRect& WorldRect() const { return _worldRect; }
  glm::vec2 WorldScale() const { return _worldScale; }
  // Canvas point <-> this element's local space (relative to its pivot).
  glm::vec2 WorldToLocal(glm::vec2 p) const { return (p - _worldOrigin) / _worldScale; }
  glm::vec2 LocalToWorld(glm::vec2 p) const { return _worldOrigin + p * _worldScale; }

  // Computes this element from its parent's result, then its children.
  void Layout(const RectTransform* parent);
  // The root of a canvas: covers `size` at the origin.
  // Takes in the layout controllers attached before it.
  void Awake() override;
  void AddLayoutController(UiLayoutController& controller);
  void RemoveLayoutController(UiLayoutController& controller);

  void LayoutAsRoot(glm::vec2 size);
  // Lays out this subtree again from the parent's last result.
  void ForceLayout();

  RectTransform* ParentRect() const;

 private:
  void Place(const UiRect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale);
  void LayoutChildren();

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
};

}  // namespace engine
