#pragma once
// Turns raw pointer input into the UI's pointer events, for the mouse and for
// every touch separately: down and up go where the pointer is, a click only
// when it goes up over what it went down on, and a move of more than
// DragThreshold pixels starts a drag (which cancels the click).
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/core/Object.hpp"
#include "engine/ui/UiPointerEvents.hpp"

namespace engine {

class GameObject;

class UiPointerRouter {
 public:
  static constexpr float DragThreshold = 10;

  void Down(int pointerId, glm::vec2 pixel);
  void Move(int pointerId, glm::vec2 pixel);
  void Up(int pointerId, glm::vec2 pixel);
  void ScrollAt(glm::vec2 pixel, glm::vec2 delta);

  // The nearest object from `from` upwards with an enabled component that wants `event`.
  static GameObject* FindTarget(GameObject* from, UiPointerHandler::PointerEvent event);
  static void Send(GameObject* target, UiPointerHandler::PointerEvent event, PointerEventData& data);
  bool IsPressed(int pointerId) const { return _pointers.contains(pointerId) && _pointers.at(pointerId).pressed; }

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    Ref<GameObject> hovered, down, click, drag;
  };
  GameObject* HitObject(glm::vec2 pixel, PointerEventData& data) const;
  void UpdateHover(Pointer& pointer, GameObject* hit);
  std::unordered_map<int, Pointer> _pointers;
};

}  // namespace engine
