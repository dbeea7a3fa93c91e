#pragma once
// A component that places the children of its rectangle (layout groups) or
// sizes its own rectangle (fitters). The layout pass calls it after its own
// rectangle is known and before the children are laid out.
namespace engine {

class Component;
class RectTransform;

class UiLayoutController {
 public:
  virtual ~UiLayoutController() = default;
  // Returns true when it changed `self`'s own size (the pass places it again).
  virtual bool ArrangeChildren(RectTransform& self) = 0;

 protected:
  // From Awake and OnDestroy: the rectangle on the same object keeps its
  // controllers, so the layout pass never searches the components for them.
  void JoinLayout(Component& self);
  void LeaveLayout(Component& self);
};

}  // namespace engine
