#pragma once
// Places the active children of a rectangle in a row, a column or a grid, from
// the upper left, with padding and spacing; optionally stretches them across
// and grows the group itself to fit them (scroll view contents).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/UiLayoutController.hpp"

namespace engine {

class UiLayoutGroup : public Component, public UiLayoutController {
 public:
  void Awake() override { JoinLayout(*this); }
  void OnDestroy() override { LeaveLayout(*this); }
  void Visit(Archive& a) override;

 protected:
  glm::vec4 _padding{0};  // left, right, top, bottom
  float _spacing = 0;
  int _childAlignment = 0;  // 0 start, 1 centre, 2 end of the cross axis
  bool _controlChildSize = false;  // stretch children across the cross axis
  bool _fitContent = false;        // grow the group along the main axis
};

class UiLinearLayoutGroup : public UiLayoutGroup {
 public:
  explicit UiLinearLayoutGroup(int axis) : _axis(axis) {}
  bool ArrangeChildren(RectTransform& self) override;

 private:
  int _axis;  // 0 horizontal, 1 vertical
};

class HorizontalLayoutGroup : public UiLinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : UiLinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public UiLinearLayoutGroup {
 public:
  VerticalLayoutGroup() : UiLinearLayoutGroup(1) {}
};

class GridLayoutGroup : public UiLayoutGroup {
 public:
  void Visit(Archive& a) override;
  bool ArrangeChildren(RectTransform& self) override;

 private:
  glm::vec2 _cellSize{100, 100};
  int _columns = 0;  // 0: as many as fit
};

}  // namespace engine
