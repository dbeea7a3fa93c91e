/*
 * Keeps a record for each pointer and turns its positions into events for objects. Down looks up
 * the targets for press, click and drag once, and later events of that press go to these
 * remembered objects even when the pointer has left them. Move updates the hover and may turn the
 * press into a drag; Up finishes the click or drag and forgets the targets. Hit testing goes
 * through UiSystem, which also holds the selection.
 */
#include "engine/ui/UiPointerRouter.hpp"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

// The event may be a combination of bits; a component that wants one of them is enough.
GameObject* UiPointerRouter::FindTarget(GameObject* from, UiPointerHandler::PointerEvent event) {
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject()->Components()) {
      auto* handler = dynamic_cast<UiPointerHandler*>(component.get());
      if (handler && component->IsActiveAndEnabled() && (handler->PointerEvents() & event)) return t->GetGameObject();
    }
  }
  return nullptr;
}

// Delivers to every matching component on this one object and does not climb to its parents. The
// event must be a single bit here, since the switch has no case for combinations.
void UiPointerRouter::Send(GameObject* target, UiPointerHandler::PointerEvent event, PointerEventData& data) {
  if (!target || target->IsDestroying()) return;
  // Handlers may destroy their object: take the list first and keep the objects alive.
  std::vector<std::shared_ptr<Component>> components = target->Components();
  for (const auto& component : components) {
    auto* handler = dynamic_cast<UiPointerHandler*>(component.get());
    // Checked anew for each component, because an earlier handler may have disabled it.
    if (!handler || !component->IsActiveAndEnabled() || !(handler->PointerEvents() & event)) continue;
    switch (event) {
      case UiPointerHandler::Down: handler->OnPointerDown(data); break;
      case UiPointerHandler::Up: handler->OnPointerUp(data); break;
      case UiPointerHandler::Click: handler->OnPointerClick(data); break;
      case UiPointerHandler::Enter: handler->OnPointerEnter(data); break;
      case UiPointerHandler::Exit: handler->OnPointerExit(data); break;
      case UiPointerHandler::BeginDrag: handler->OnBeginDrag(data); break;
      case UiPointerHandler::Drag: handler->OnDrag(data); break;
      case UiPointerHandler::EndDrag: handler->OnEndDrag(data); break;
      case UiPointerHandler::Scroll: handler->OnScroll(data); break;
    }
  }
}

// Also fills in the values that the conversion to canvas units needs. On a miss the scale stays as
// it was, so a drag that leaves the canvas goes on with the last one.
GameObject* UiPointerRouter::HitObject(glm::vec2 pixel, PointerEventData& data) const {
  UiSystem& ui = UiSystem::Get();
  data.screenHeight = ui.ScreenSize().y;
  auto hit = ui.Raycast(pixel);
  if (!hit) return nullptr;
  data.scale = hit->canvas->ScaleFactor();
  return hit->graphic->GetGameObject();
}

void UiPointerRouter::UpdateHover(Pointer& pointer, GameObject* hit) {
  GameObject* target = FindTarget(hit, static_cast<UiPointerHandler::PointerEvent>(UiPointerHandler::Enter | UiPointerHandler::Exit));
  // Moving between two children of the same target changes nothing, so it sends neither Exit nor
  // Enter.
  if (pointer.hovered.Get() == target) return;
  Send(pointer.hovered.Get(), UiPointerHandler::Exit, pointer.data);
  pointer.hovered = target;
  Send(target, UiPointerHandler::Enter, pointer.data);
}

void UiPointerRouter::Down(int pointerId, glm::vec2 pixel) {
  Pointer& p = _pointers[pointerId];
  p.data.pointerId = pointerId;
  p.data.delta = {0, 0};
  p.data.position = p.data.pressPosition = pixel;
  p.data.dragging = false;
  GameObject* hit = HitObject(pixel, p.data);
  UpdateHover(p, hit);
  p.pressed = true;
  p.down = FindTarget(hit, UiPointerHandler::Down);
  p.click = FindTarget(hit, UiPointerHandler::Click);
  p.drag = FindTarget(hit, static_cast<UiPointerHandler::PointerEvent>(UiPointerHandler::Drag | UiPointerHandler::BeginDrag));
  // Pressing selects the widget under the pointer, or clears the selection.
  Selectable* selectable = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
  UiSystem::Get().Select(selectable && selectable->IsInteractable() ? selectable : nullptr);
  Send(p.down.Get(), UiPointerHandler::Down, p.data);
}

void UiPointerRouter::Move(int pointerId, glm::vec2 pixel) {
  Pointer& p = _pointers[pointerId];
  p.data.pointerId = pointerId;
  // Must come before the position is overwritten, as it needs the previous one.
  p.data.delta = pixel - p.data.position;
  p.data.position = pixel;
  GameObject* hit = HitObject(pixel, p.data);
  UpdateHover(p, hit);
  if (!p.pressed) return;
  // Measured from the press and not from the last event, so two moves of 6 pixels in one direction
  // add up to 12 and start the drag. Without a drag target the press stays a possible click
  // however far it moves.
  if (!p.data.dragging && p.drag && glm::length(pixel - p.data.pressPosition) > DragThreshold) {
    p.data.dragging = true;
    p.click.Reset();
    Send(p.drag.Get(), UiPointerHandler::BeginDrag, p.data);
  }
  // The move that starts a drag sends BeginDrag and then Drag as well.
  if (p.data.dragging) Send(p.drag.Get(), UiPointerHandler::Drag, p.data);
}

void UiPointerRouter::Up(int pointerId, glm::vec2 pixel) {
  // Has to precede the lookup, which would create a record for an unknown pointer.
  if (!_pointers.contains(pointerId)) return;
  Pointer& p = _pointers[pointerId];
  p.data.delta = pixel - p.data.position;
  p.data.position = pixel;
  GameObject* hit = HitObject(pixel, p.data);
  p.pressed = false;
  Send(p.down.Get(), UiPointerHandler::Up, p.data);
  // Compares targets and not hit graphics: pressing a button's label and releasing on its icon
  // still clicks, if both lead up to the button.
  if (p.click && FindTarget(hit, UiPointerHandler::Click) == p.click.Get())
    Send(p.click.Get(), UiPointerHandler::Click, p.data);
  if (p.data.dragging) Send(p.drag.Get(), UiPointerHandler::EndDrag, p.data);
  p.data.dragging = false;
  p.down.Reset(), p.click.Reset(), p.drag.Reset();
  if (pointerId >= 0) {  // a finger that lifts hovers over nothing
    // Must run before the erase, which ends the life of the record that p refers to.
    UpdateHover(p, nullptr);
    _pointers.erase(pointerId);
  } else {
    UpdateHover(p, hit);
  }
}

void UiPointerRouter::ScrollAt(glm::vec2 pixel, glm::vec2 delta) {
  // A temporary record, so the wheel leaves presses, drags and hover alone.
  PointerEventData data;
  data.position = pixel;
  data.scrollDelta = delta;
  GameObject* hit = HitObject(pixel, data);
  Send(FindTarget(hit, UiPointerHandler::Scroll), UiPointerHandler::Scroll, data);
}

}  // namespace engine
