#pragma once
// Value animations for the UI, run as routines of a host component (they end
// with it): fades, slides, scales and colour changes, in game or real time.
//   auto h = UiTween::Fade(image, 0, {.duration = 0.3f, .ease = Ease::OutQuad});
//   h.Stop();  // kills it where it is
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Component;
class Graphic;
class RectTransform;
class Transform;
class UiCanvasGroup;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutSine, OutBack };

struct TweenOptions {
  float duration = 0.3f;
  Ease ease = Ease::OutQuad;
  bool realTime = true;  // UI keeps moving while the game is paused
  int loops = 1;         // -1: without end
  bool yoyo = false;     // every other loop runs backwards
  std::function<void()> onComplete;
};

class UiTween {
 public:
  static float Evaluate(Ease ease, float t);
  // Calls `apply` with the eased progress 0..1 each frame, starting now.
  static RoutineHandle Run(Component& host, TweenOptions options, std::function<void(float)> apply);
  static RoutineHandle Value(Component& host, float from, float to, TweenOptions options,
                             std::function<void(float)> apply);
  static RoutineHandle Fade(Graphic& graphic, float toAlpha, TweenOptions options);
  static RoutineHandle Fade(UiCanvasGroup& group, float toAlpha, TweenOptions options);
  static RoutineHandle Colorize(Graphic& graphic, Color to, TweenOptions options);
  static RoutineHandle Move(RectTransform& rect, glm::vec2 toAnchoredPosition, TweenOptions options);
  static RoutineHandle Scale(Component& host, Transform& target, glm::vec3 to, TweenOptions options);
};

}  // namespace engine
