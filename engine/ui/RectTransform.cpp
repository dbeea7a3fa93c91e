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
    _anchoredPosition = {margin.x - (margin.x + margin.z) * _pivot.x, margin.y - (margin.y + margin.w) * _pivot.y};
  }
}

void RectTransform::Stretch() {
  _anchorMin = {0, 0};
  _anchorMax = {1, 1};
  _sizeDelta = {0, 0};
  _anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const float span = _rect.Size()[axis] - _sizeDelta[axis];
  _sizeDelta[axis] = size - span;
}

void RectTransform::Awake() {
  for (const auto& component : GetGameObject()->Components())
    if (auto* controller = dynamic_cast<UiLayoutController*>(component.get())) AddLayoutController(*controller);
}

void RectTransform::AddLayoutController(UiLayoutController& controller) {
  if (std::find(_controllers.begin(), _controllers.end(), &controller) == _controllers.end())
    _controllers.push_back(&controller);
}

void RectTransform::RemoveLayoutController(UiLayoutController& controller) { std::erase(_controllers, &controller); }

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

void RectTransform::Place(const UiRect& parentRect, glm::vec2 parentOrigin, glm::vec2 parentScale) {
  const glm::vec2 anchorLo = parentRect.Min() + parentRect.Size() * _anchorMin;
  const glm::vec2 anchorHi = parentRect.Min() + parentRect.Size() * _anchorMax;
  const glm::vec2 size = anchorHi - anchorLo + _sizeDelta;
  _localPosition = anchorLo + (anchorHi - anchorLo) * _pivot + _anchoredPosition;
  _rect = {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
  const glm::vec3& scale = GetTransform().LocalScale();
  _worldOrigin = parentOrigin + _localPosition * parentScale;
  _worldScale = parentScale * glm::vec2(scale.x, scale.y);
  _worldRect = UiRect::FromMinMax(LocalToWorld(_rect.Min()), LocalToWorld(_rect.Max()));
}

void RectTransform::Layout(const RectTransform* parent) {
  if (!parent) return LayoutAsRoot(_rect.Size());
  Place(parent->_rect, parent->_worldOrigin, parent->_worldScale);
  for (std::size_t i = 0; i < _controllers.size(); ++i)
    if (_controllers[i]->ArrangeChildren(*this)) Place(parent->_rect, parent->_worldOrigin, parent->_worldScale);
  LayoutChildren();
}

void RectTransform::LayoutAsRoot(glm::vec2 size) {
  _anchorMin = _anchorMax = {0, 0};
  _pivot = {0, 0};
  _anchoredPosition = {0, 0};
  _sizeDelta = size;
  _localPosition = {0, 0};
  _rect = {0, 0, size.x, size.y};
  _worldOrigin = {0, 0};
  _worldScale = {1, 1};
  _worldRect = _rect;
  for (std::size_t i = 0; i < _controllers.size(); ++i) _controllers[i]->ArrangeChildren(*this);
  LayoutChildren();
}

void RectTransform::ForceLayout() { Layout(ParentRect()); }

void RectTransform::LayoutChildren() {
  for (Transform* child : GetTransform().Children()) {
    GameObject* object = child->GetGameObject();
    if (!object->ActiveSelf()) continue;
    if (auto* rect = object->GetComponent<RectTransform>()) rect->Layout(this);
  }
}

}  // namespace engine
