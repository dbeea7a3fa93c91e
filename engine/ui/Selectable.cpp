/*
 * Keeps a widget's pointer and selection state, turns it into a tint on its graphic, and moves the
 * selection between widgets by direction. Pointer events set the pressed and hovered flags,
 * StateColor picks a colour from them, and Update eases the graphic towards it each frame.
 * Navigate starts from the selection held by UiSystem and uses FindSelectable to score the
 * candidates that AllReachable gathers.
 */
#include "engine/ui/Selectable.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

void Selectable::Visit(Archive& a) {
  a.Field("_interactable", _interactable);
  a.Field("_targetGraphic", _targetGraphic);
  a.Field("_tint", _tint);
  a.Field("_normalColor", _normalColor);
  a.Field("_highlightedColor", _highlightedColor);
  a.Field("_pressedColor", _pressedColor);
  a.Field("_selectedColor", _selectedColor);
  a.Field("_disabledColor", _disabledColor);
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = _targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

// Starts at the state's colour, so the first frames do not fade in from white. Update does nothing
// until this has run.
void Selectable::Start() {
  _currentTint = StateColor();
  _tintStarted = true;
}

void Selectable::SetTintSuspended(bool suspended) {
  _tintSuspended = suspended;
  // Resuming sets no colour here; Update eases on from white.
  if (!suspended) return;
  _currentTint = Color::White();
  if (Graphic* g = TargetGraphic()) g->SetStateTint(_currentTint);
}

// Cleared so the widget does not come back pressed or highlighted when enabled again.
void Selectable::OnDisable() { _pressed = _hovered = false; }

// One enabled group that does not block raycasts, on this object or on an ancestor, is enough to
// make the widget inert.
bool Selectable::IsInteractable() const {
  if (!_interactable) return false;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* group = t->GetGameObject()->GetComponent<UiCanvasGroup>(); group && group->Enabled() && !group->BlocksRaycasts())
      return false;
  return true;
}

// A disabled canvas at any level above rules the widget out, not just the nearest one, and a
// widget under no canvas is never reachable.
bool Selectable::IsReachable() const {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* canvas = t->GetGameObject()->GetComponent<Canvas>(); canvas && !canvas->Enabled()) return false;
  return GetComponentInParent<Canvas>() != nullptr;
}

bool Selectable::IsUncovered() const {
  const auto* rect = GetComponent<RectTransform>();
  UiSystem& ui = UiSystem::Get();
  return rect && ui.PointerReaches(*GetGameObject(), ui.CentrePixel(*rect));
}

bool Selectable::IsSelected() const { return UiSystem::Get().Selected() == this; }

// The order is the priority: disabled beats pressed, pressed beats hovered, and hovered beats
// selected.
Color Selectable::StateColor() const {
  if (!IsInteractable()) return _disabledColor;
  if (_pressed) return _pressedColor;
  if (_hovered) return _highlightedColor;
  if (IsSelected()) return _selectedColor;
  return _normalColor;
}

void Selectable::Update() {
  if (!_tint || _tintSuspended || !_tintStarted) return;
  Graphic* g = TargetGraphic();
  if (!g) return;
  // Eases towards the state's tint in about 0.1 s of real time, also while the game is paused.
  const float k = std::min(1.0f, Time::UnscaledDeltaTime() / 0.1f);
  // At 0.02 s per frame k is 0.2, a fifth of the remaining way; the cap at 1 keeps a frame longer
  // than 0.1 s from overshooting.
  _currentTint = Color::Lerp(_currentTint, StateColor(), k);
  g->SetStateTint(_currentTint);
}

bool Selectable::OnKey(UiKey key) {
  if (key != UiKey::Submit || !IsInteractable()) return false;
  OnSubmit();
  return true;
}

std::vector<Selectable*> Selectable::AllReachable() {
  std::vector<Selectable*> out;
  auto& runtime = Runtime::Get();
  // The active scene comes second, so its widgets end up behind the persistent ones and Navigate's
  // back() prefers them.
  for (Scene* scene : {&runtime.PersistentScene(), &runtime.ActiveScene()})
    for (Selectable* s : scene->FindObjectsOfType<Selectable>())
      if (s->IsReachable() && s->IsUncovered()) out.push_back(s);
  return out;
}

Selectable* Selectable::FindSelectable(glm::vec2 direction) const {
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return nullptr;
  const glm::vec2 from = rect->WorldRect().Center();
  const glm::vec2 dir = glm::normalize(direction);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : AllReachable()) {
    if (other == this) continue;
    const auto* otherRect = other->GetComponent<RectTransform>();
    if (!otherRect) continue;
    const glm::vec2 offset = otherRect->WorldRect().Center() - from;
    const float along = glm::dot(dir, offset);
    // Leaves out widgets behind or exactly sideways, and those with the same centre, whose zero
    // offset would divide by zero below.
    if (along <= 0) continue;
    // Nearer and straighter ahead wins.
    const float score = along / glm::dot(offset, offset);
    // The score is the cosine of the angle divided by the distance: going right, an offset of
    // (100, 0) scores 0.01 and (100, 100) only 0.005.
    if (score > bestScore) bestScore = score, best = other;
  }
  return best;
}

void Selectable::Navigate(UiKey key) {
  glm::vec2 direction{0, 0};
  switch (key) {
    case UiKey::Up: direction = {0, 1}; break;
    case UiKey::Down: direction = {0, -1}; break;
    case UiKey::Left: direction = {-1, 0}; break;
    case UiKey::Right: direction = {1, 0}; break;
    default: return;
  }
  UiSystem& ui = UiSystem::Get();
  Selectable* current = ui.Selected();
  if (!current || !current->IsReachable() || !current->IsUncovered()) {
    const auto all = AllReachable();
    if (!all.empty()) ui.Select(all.back());  // the last created is on top
    return;
  }
  if (Selectable* next = current->FindSelectable(direction)) ui.Select(next);
}

}  // namespace engine
