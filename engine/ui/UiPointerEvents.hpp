#pragma once
// Pointer input as the UI's components receive it. A component opts into the
// events it wants; the router sends each event to the nearest object, from the
// raycast hit upwards, that has a component wanting it.
#include <glm/vec2.hpp>

#include "engine/core/Object.hpp"

namespace engine {

class Canvas;
class GameObject;

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, else a touch
  glm::vec2 position{0, 0};       // pixels, top-left origin
  glm::vec2 pressPosition{0, 0};  // where it went down
  glm::vec2 delta{0, 0};          // since the last event, pixels
  glm::vec2 scrollDelta{0, 0};
  bool dragging = false;
  // Pixels per canvas unit of the canvas under the pointer, and the screen height.
  float scale = 1;
  float screenHeight = 0;

  glm::vec2 CanvasPosition() const { return ToCanvas(position); }
  glm::vec2 PressCanvasPosition() const { return ToCanvas(pressPosition); }
  glm::vec2 ToCanvas(glm::vec2 pixel) const { return {pixel.x / scale, (screenHeight - pixel.y) / scale}; }
};

class UiPointerHandler {
 public:
  enum PointerEvent : unsigned {
    Down = 1, Up = 2, Click = 4, Enter = 8, Exit = 16, BeginDrag = 32, Drag = 64, EndDrag = 128, Scroll = 256
  };
  virtual ~UiPointerHandler() = default;
  virtual unsigned PointerEvents() const = 0;
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
};

}  // namespace engine
